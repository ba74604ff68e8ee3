#include "query.h"

#include <algorithm>
#include <array>

#include "foldText.h"
#include "wordStems.h"

bool QueryWord::isForm(std::string_view folded) const {
  return mayBeForm(folded) && stemOf(folded) == stem;
}

bool QueryWord::mayBeForm(std::string_view folded) const {
  return !stem.empty() && folded.starts_with(stemStart(stem)) && inflectedAlike(word, folded);
}

std::string_view QueryWord::lookupStart() const { return stem.empty() ? word : stemStart(stem); }

std::vector<QueryWord> queryWords(std::string_view query) {
  std::vector<QueryWord> words;
  size_t start = 0;
  size_t end = 0;
  forEachSearchWord(query, [&](size_t at, size_t length) {
    if (isPossessiveS(query, at, length)) return;
    words.push_back({foldWord(query.substr(at, length)), false, {}});
    start = at;
    end = at + length;
  });
  if (words.empty()) return words;
  // A name being typed: "row_" already asks for the names that begin so. Underscores that close
  // as many as opened the name end it: "__init__" is the name "init", whole.
  size_t opening = 0;
  while (opening < start && query[start - 1 - opening] == '_') ++opening;
  const bool closed = opening > 0 && query.size() - end <= opening;
  if (!closed && end < query.size() && joinedByUnderscores(query, end, query.size())) {
    words.back().word.append(query.size() - end, '_');
    end = query.size();
  }
  words.back().prefix = end == query.size();
  for (QueryWord& word : words) {
    word.stem = stemOf(word.word);
    // The rare stem that parts from its word early ("dying" is "die") would need every word of
    // the page looked at; the word is then taken as written.
    if (!word.word.starts_with(stemStart(word.stem))) word.stem.clear();
  }
  return words;
}

std::vector<QueryWord> withoutSmallWords(const std::vector<QueryWord>& words) {
  static constexpr std::array<std::string_view, 37> kSmallWords = {
      "a",    "an",   "and",   "are",   "as",  "at",   "be",   "by",  "can",  "do",
      "does", "for",  "from",  "how",   "i",   "in",   "into", "is",  "it",   "its",
      "me",   "my",   "of",    "on",    "or",  "our",  "that", "the", "this", "to",
      "what", "when", "where", "which", "why", "with", "your"};
  std::vector<QueryWord> kept;
  for (const QueryWord& word : words) {
    const bool small = !word.prefix && std::find(kSmallWords.begin(), kSmallWords.end(),
                                                 word.word) != kSmallWords.end();
    if (!small) kept.push_back(word);
  }
  if (kept.size() == words.size()) return {};
  return kept;
}
