#pragma once

#include <string>
#include <string_view>
#include <vector>

// A word of a query, folded; the last one, while it is typed, also matches words it begins.
struct QueryWord {
  std::string word;
  bool prefix;
  // Its English stem, which its other forms share ("tests" for "testing"); empty when it is
  // taken only as written.
  std::string stem;

  // As written. A name joined by underscores is matched only by one: its own words are matched
  // anyway.
  bool matches(std::string_view folded) const {
    if (folded.find('_') != std::string_view::npos && word.find('_') == std::string::npos) {
      return false;
    }
    return prefix ? folded.starts_with(word) : folded == word;
  }
  // Another form of the same word.
  bool isForm(std::string_view folded) const;
  // What isForm tells without the stem, which costs more: false only where it is false.
  bool mayBeForm(std::string_view folded) const;
  bool matchesForm(std::string_view folded) const { return matches(folded) || isForm(folded); }

  // What every word it matches begins with, and whether a longer one may.
  std::string_view lookupStart() const;
  bool lookupPrefix() const { return prefix || !stem.empty(); }
};

// The query's words, a name joined by underscores as one; the last is a prefix unless something
// other than a word or an underscore follows it.
std::vector<QueryWord> queryWords(std::string_view query);

// The words without the small words of an English question ("a", "the", "how", "to"...), which a
// title leaves out; none when it has none of them, or nothing else.
std::vector<QueryWord> withoutSmallWords(const std::vector<QueryWord>& words);
