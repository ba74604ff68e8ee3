#pragma once

#include <string>
#include <string_view>

// Words as the search compares them: case folded (so "Straße" is "strasse"), decomposed (NFKD)
// and without combining marks (so "Café" is "cafe").
std::string foldWord(std::string_view word);

// Calls visit(offset, length) for each word of UTF-8 text: a run of letters, digits and the marks
// that go with them.
template <typename Visit>
void forEachWord(std::string_view text, Visit visit);

// The byte length of the word character at the start of text, or 0 if it is not one.
size_t wordCharacterLength(std::string_view text);

template <typename Visit>
void forEachWord(std::string_view text, Visit visit) {
  size_t at = 0;
  while (at < text.size()) {
    size_t length = wordCharacterLength(text.substr(at));
    if (length == 0) {
      ++at;
      continue;
    }
    const size_t start = at;
    while (length > 0) {
      at += length;
      length = at < text.size() ? wordCharacterLength(text.substr(at)) : 0;
    }
    visit(start, at - start);
  }
}
