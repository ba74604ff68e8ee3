#pragma once

#include <string>
#include <string_view>
#include <vector>

// A word of a query, folded; the last one, while it is typed, also matches words it begins.
struct QueryWord {
  std::string word;
  bool prefix;

  bool matches(std::string_view folded) const {
    return prefix ? folded.starts_with(word) : folded == word;
  }
};

// The query's words; the last is a prefix unless something other than a word follows it.
std::vector<QueryWord> queryWords(std::string_view query);
