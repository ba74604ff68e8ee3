#include "snippet.h"

#include <algorithm>

#include "../text/decodeText.h"
#include "foldText.h"

namespace {

// Bytes of text shown before the first match, and in all.
constexpr size_t kBefore = 60;
constexpr size_t kLength = 200;

// Back to the start of the character, then of the word, so that no word is cut.
size_t wordStartAtOrBefore(std::string_view text, size_t at) {
  while (at > 0 && at < text.size() && isUtf8Continuation(text[at])) --at;
  while (at > 0 && text[at - 1] != ' ') --at;
  return at;
}

size_t wordEndAtOrAfter(std::string_view text, size_t at) {
  while (at < text.size() && text[at] != ' ') ++at;
  return at;
}

}  // namespace

std::vector<SnippetPart> snippetAround(std::string_view text, size_t offset,
                                       const std::vector<QueryWord>& words) {
  offset = std::min(offset, text.size());
  const size_t begin = wordStartAtOrBefore(text, offset > kBefore ? offset - kBefore : 0);
  // At least to the match's end, which a long word before it can put further than that.
  const size_t end =
      wordEndAtOrAfter(text, std::min(text.size(), std::max(begin + kLength, offset)));
  const std::string_view piece = text.substr(begin, end - begin);
  std::vector<SnippetPart> parts;
  if (begin > 0) parts.push_back({"… ", false});
  size_t plain = 0;
  std::string folded;
  const auto matches = [&](size_t at, size_t length) {
    foldWordInto(piece.substr(at, length), folded);
    return std::any_of(words.begin(), words.end(),
                       [&](const QueryWord& word) { return word.matchesForm(folded); });
  };
  const auto mark = [&](size_t at, size_t length) {
    if (at > plain) parts.push_back({std::string(piece.substr(plain, at - plain)), false});
    parts.push_back({std::string(piece.substr(at, length)), true});
    plain = at + length;
  };
  // A name joined by underscores is marked whole when the query names it, else its words are.
  forEachSearchWord(piece, [&](size_t at, size_t length) {
    if (matches(at, length)) {
      mark(at, length);
      return;
    }
    const std::string_view name = piece.substr(at, length);
    if (name.find('_') == std::string_view::npos) return;
    forEachWord(name, [&](size_t part, size_t partLength) {
      if (matches(at + part, partLength)) mark(at + part, partLength);
    });
  });
  if (plain < piece.size()) parts.push_back({std::string(piece.substr(plain)), false});
  if (end < text.size()) parts.push_back({" …", false});
  return parts;
}
