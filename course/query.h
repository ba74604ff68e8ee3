#pragma once

#include <string>
#include <string_view>
#include <vector>

// A word of a query, folded; the last one, while it is typed, also matches words it begins.
struct QueryWord {
  std::string word;
  bool prefix;

  // A name joined by underscores is matched only by one: its own words are matched anyway.
  bool matches(std::string_view folded) const {
    if (folded.find('_') != std::string_view::npos && word.find('_') == std::string::npos) {
      return false;
    }
    return prefix ? folded.starts_with(word) : folded == word;
  }
};

// The query's words, a name joined by underscores as one; the last is a prefix unless something
// other than a word or an underscore follows it.
std::vector<QueryWord> queryWords(std::string_view query);
