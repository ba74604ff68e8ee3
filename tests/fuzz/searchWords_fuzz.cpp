// The course search's words: folding a folded word changes nothing, the query's words and names
// are folded, and a result's snippet is a piece of the page's text that holds the match it was
// made for, with exactly the words and names that match the query marked, and every word a query
// matches, in another form too, is where the index looks for it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "../../course/foldText.h"
#include "../../course/query.h"
#include "../../course/snippet.h"
#include "../../text/decodeText.h"
#include "fuzzCheck.h"
#include "wellFormedUtf8.h"

namespace {

std::vector<std::string_view> wordsOf(std::string_view text) {
  std::vector<std::string_view> words;
  forEachWord(text, [&](size_t at, size_t length) { words.push_back(text.substr(at, length)); });
  return words;
}

bool matchesAny(std::string_view word, const std::vector<QueryWord>& query) {
  const std::string folded = foldWord(word);
  return std::any_of(query.begin(), query.end(),
                     [&](const QueryWord& q) { return q.matchesForm(folded); });
}

void checkFolding(std::string_view word, std::string& buffer) {
  const std::string folded = foldWord(word);
  check(wellFormedUtf8(folded), "a folded word is UTF-8");
  check(foldWord(folded) == folded, "folding is idempotent");
  foldWordInto(word, buffer);
  check(buffer == folded, "folding into a buffer in use gives the same word");
}

std::vector<std::string_view> searchWordsOf(std::string_view text) {
  std::vector<std::string_view> words;
  forEachSearchWord(text,
                    [&](size_t at, size_t length) { words.push_back(text.substr(at, length)); });
  return words;
}

void checkQuery(std::string_view query, const std::vector<QueryWord>& words) {
  const std::vector<std::string_view> written = searchWordsOf(query);
  check(words.size() == written.size(), "a query has a word for each word or name written");
  size_t typedUnderscores = 0;
  while (typedUnderscores < query.size() && query[query.size() - 1 - typedUnderscores] == '_') {
    ++typedUnderscores;
  }
  for (size_t i = 0; i < words.size(); ++i) {
    const bool typedName =
        i + 1 == words.size() &&
        written[i].data() + written[i].size() == query.data() + query.size() - typedUnderscores;
    const std::string asTyped =
        foldWord(written[i]) + std::string(typedName ? typedUnderscores : 0, '_');
    check(words[i].word == asTyped, "a query's words are folded");
    check(!words[i].prefix || i + 1 == words.size(), "only the last word is a prefix");
    check(words[i].matches(words[i].word), "a word matches itself");
    check(words[i].stem.empty() || words[i].word.starts_with(words[i].lookupStart()),
          "a word begins as its other forms do");
  }
  if (!words.empty()) {
    size_t last = query.size() - 1 - typedUnderscores;
    while (last > 0 && isUtf8Continuation(query[last])) --last;
    check(words.back().prefix == (wordByteLength(query, last) > 0),
          "the last word is a prefix while it is being typed");
  }
}

// The page's text as the parser makes it: runs of white space one space, trimmed.
std::string pageText(std::string_view written) {
  std::string text;
  bool space = false;
  for (const char c : written) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
      space = !text.empty();
      continue;
    }
    if (space) text.push_back(' ');
    space = false;
    text.push_back(c);
  }
  return text;
}

void checkSnippet(const std::string& text, size_t offset, size_t length,
                  const std::vector<QueryWord>& query) {
  std::vector<SnippetPart> parts = snippetAround(text, offset, query);
  const bool cutBefore = !parts.empty() && !parts.front().match && parts.front().text == "… ";
  if (cutBefore) parts.erase(parts.begin());
  const bool cutAfter = !parts.empty() && !parts.back().match && parts.back().text == " …";
  if (cutAfter) parts.pop_back();

  std::string piece;
  for (const SnippetPart& part : parts) {
    check(!part.text.empty() && wellFormedUtf8(part.text), "a part is whole characters");
    const std::vector<std::string_view> words = wordsOf(part.text);
    if (part.match) {
      const std::vector<std::string_view> marked = searchWordsOf(part.text);
      check(marked.size() == 1 && marked[0] == part.text && matchesAny(part.text, query),
            "a marked part is a word or a name that matches");
    } else {
      check(std::none_of(words.begin(), words.end(),
                         [&](std::string_view w) { return matchesAny(w, query); }),
            "no word that matches is left unmarked");
    }
    piece += part.text;
  }
  check(cutBefore || text.starts_with(piece), "a snippet not cut before starts the text");
  check(cutAfter || text.ends_with(piece), "a snippet not cut after ends the text");
  bool holdsMatch = false;
  for (size_t at = text.find(piece); at != std::string::npos && !holdsMatch;
       at = text.find(piece, at + 1)) {
    holdsMatch = at <= offset && offset + length <= at + piece.size();
  }
  check(holdsMatch, "a snippet is a piece of the text that holds the match");
}

}  // namespace

// The first line is the query, the rest the page's text; both UTF-8, as the search gets them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input = decodePageText(std::string(reinterpret_cast<const char*>(data), size));
  const size_t lineEnd = std::min(input.find('\n'), input.size());
  const std::string query = input.substr(0, lineEnd);
  const std::string text = pageText(std::string_view(input).substr(lineEnd));

  std::string buffer = "a word folded before";
  for (const std::string_view word : wordsOf(query)) checkFolding(word, buffer);
  for (const std::string_view word : wordsOf(text)) checkFolding(word, buffer);

  const std::vector<QueryWord> words = queryWords(query);
  checkQuery(query, words);
  if (words.empty()) return 0;

  // Where the search makes its snippet: the first word or name of the page that matches.
  size_t first = text.size();
  size_t length = 0;
  forEachWordAndName(text, [&](size_t at, size_t n, bool) {
    if (at < first && matchesAny(std::string_view(text).substr(at, n), words)) {
      first = at;
      length = n;
    }
  });
  if (first < text.size()) checkSnippet(text, first, length, words);
  // The index finds a page's words from where they begin: every word the query matches must
  // begin so.
  for (const QueryWord& word : words) {
    forEachWordAndName(text, [&](size_t at, size_t n, bool) {
      const std::string folded = foldWord(std::string_view(text).substr(at, n));
      if (!word.matchesForm(folded)) return;
      check(folded.starts_with(word.lookupStart()) &&
                (word.lookupPrefix() || folded == word.lookupStart()),
            "a word the query matches is found where its other forms are");
    });
  }
  return 0;
}
