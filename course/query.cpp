#include "query.h"

#include "foldText.h"

std::vector<QueryWord> queryWords(std::string_view query) {
  std::vector<QueryWord> words;
  size_t end = 0;
  forEachWord(query, [&](size_t at, size_t length) {
    words.push_back({foldWord(query.substr(at, length)), false});
    end = at + length;
  });
  if (!words.empty()) words.back().prefix = end == query.size();
  return words;
}
