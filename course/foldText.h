#pragma once

#include <string>
#include <string_view>
#include <vector>

// Words as the search compares them: case folded (so "Straße" is "strasse"), decomposed (NFKD)
// and without combining marks (so "Café" is "cafe").
std::string foldWord(std::string_view word);
// The same into a buffer the caller keeps, which spares an allocation for each word of a page.
void foldWordInto(std::string_view word, std::string& folded);

// Calls visit(offset, length) for each word of UTF-8 text: a run of letters, digits and the marks
// that go with them.
template <typename Visit>
void forEachWord(std::string_view text, Visit visit);

// Calls visit(offset, length) for each word of the text as the search takes it: words joined by
// underscores, as in a program's names (row_number, pg_dump), are one.
template <typename Visit>
void forEachSearchWord(std::string_view text, Visit visit);

// Calls visit(offset, length, false) for each word of the text, and visit(offset, length, true)
// after the last word of each name joined by underscores, for the whole name.
template <typename Visit>
void forEachWordAndName(std::string_view text, Visit visit);

// Whether the word at offset of text is the "s" of a possessive: "Django’s", "Python's". It says
// nothing of its own, and a title or a query is read without it.
bool isPossessiveS(std::string_view text, size_t at, size_t length);

// The words of the text, as the search takes them, without a possessive's "s": as written, or
// folded.
std::vector<std::string> searchWords(std::string_view text);
std::vector<std::string> foldedSearchWords(std::string_view text);

// The byte length of the word character at the start of text, or 0 if it is not one.
size_t wordCharacterLength(std::string_view text);

// ASCII letters and digits, tested inline: most text of most courses is ASCII.
inline size_t wordByteLength(std::string_view text, size_t at) {
  const auto c = static_cast<unsigned char>(text[at]);
  if (c >= 0x80) return wordCharacterLength(text.substr(at));
  return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') ? 1 : 0;
}

template <typename Visit>
void forEachWord(std::string_view text, Visit visit) {
  size_t at = 0;
  while (at < text.size()) {
    size_t length = wordByteLength(text, at);
    if (length == 0) {
      ++at;
      continue;
    }
    const size_t start = at;
    while (length > 0) {
      at += length;
      length = at < text.size() ? wordByteLength(text, at) : 0;
    }
    visit(start, at - start);
  }
}

// Only underscores between two words.
inline bool joinedByUnderscores(std::string_view text, size_t end, size_t next) {
  if (next <= end) return false;
  for (size_t i = end; i < next; ++i) {
    if (text[i] != '_') return false;
  }
  return true;
}

// Calls visit(offset, length, joined) for each word of the text, or for each run of words joined
// by underscores, with joined true.
template <typename Visit>
void forEachWordOrName(std::string_view text, Visit visit) {
  size_t start = 0;
  size_t end = 0;
  bool joined = false;
  forEachWord(text, [&](size_t at, size_t length) {
    if (end > 0 && joinedByUnderscores(text, end, at)) {
      joined = true;
    } else {
      if (end > 0) visit(start, end - start, joined);
      start = at;
      joined = false;
    }
    end = at + length;
  });
  if (end > 0) visit(start, end - start, joined);
}

template <typename Visit>
void forEachWordAndName(std::string_view text, Visit visit) {
  forEachWordOrName(text, [&](size_t at, size_t length, bool joined) {
    if (joined) {
      forEachWord(text.substr(at, length),
                  [&](size_t word, size_t wordLength) { visit(at + word, wordLength, false); });
    }
    visit(at, length, joined);
  });
}

template <typename Visit>
void forEachSearchWord(std::string_view text, Visit visit) {
  forEachWordOrName(text, [&](size_t at, size_t length, bool) { visit(at, length); });
}
