#include "query.h"

#include "foldText.h"

std::vector<QueryWord> queryWords(std::string_view query) {
  std::vector<QueryWord> words;
  size_t end = 0;
  forEachSearchWord(query, [&](size_t at, size_t length) {
    words.push_back({foldWord(query.substr(at, length)), false});
    end = at + length;
  });
  if (words.empty()) return words;
  // A name being typed: "row_" already asks for the names that begin so.
  if (end < query.size() && joinedByUnderscores(query, end, query.size())) {
    words.back().word.append(query.size() - end, '_');
    end = query.size();
  }
  words.back().prefix = end == query.size();
  return words;
}
