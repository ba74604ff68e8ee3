/*
 * Cuts UTF-8 text into words and brings them to the form in which they are compared.
 * wordCharacterLength decides what belongs to a word beyond ASCII, and the header's scanning
 * templates build on it. searchWords drops a possessive's "s" while it still has the whole text to
 * look back in; foldedSearchWords folds the words only after that.
 */
#include "foldText.h"

#include <glib.h>

#include "../text/GlibText.h"
#include "../text/decodeText.h"

// Reads the first byte unchecked, so the text must not be empty. An invalid or cut-off sequence
// gives 0, and the scan then moves on by one byte.
size_t wordCharacterLength(std::string_view text) {
  const auto first = static_cast<unsigned char>(text[0]);
  if (first < 0x80) return g_ascii_isalnum(static_cast<gchar>(first)) ? 1 : 0;
  const gunichar c = g_utf8_get_char_validated(text.data(), static_cast<gssize>(text.size()));
  if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) return 0;
  const GUnicodeType type = g_unichar_type(c);
  const bool word = g_unichar_isalnum(c) || type == G_UNICODE_NON_SPACING_MARK ||
                    type == G_UNICODE_SPACING_MARK || type == G_UNICODE_ENCLOSING_MARK;
  return word ? static_cast<size_t>(g_utf8_skip[first]) : 0;
}

std::string foldWord(std::string_view word) {
  std::string folded;
  foldWordInto(word, folded);
  return folded;
}

// Leaves folded empty when normalization fails or when nothing but marks remains.
void foldWordInto(std::string_view word, std::string& folded) {
  folded.clear();
  // Most words of most courses are ASCII, where folding is lowering.
  if (asciiPrefixLength(word) == word.size()) {
    for (const char c : word) folded.push_back(g_ascii_tolower(c));
    return;
  }
  // Twice, as Unicode's caseless match of compatibility forms does: a decomposition may hold
  // capitals ("ℌ" is "H", "㎒" is "MHz").
  const GlibText caseFolded(g_utf8_casefold(word.data(), static_cast<gssize>(word.size())));
  const GlibText once(g_utf8_normalize(caseFolded.get(), -1, G_NORMALIZE_NFKD));
  if (!once) return;
  const GlibText foldedAgain(g_utf8_casefold(once.get(), -1));
  const GlibText decomposed(g_utf8_normalize(foldedAgain.get(), -1, G_NORMALIZE_NFKD));
  if (!decomposed) return;
  // Decomposition has split "é" into "e" and an accent, so skipping the accent leaves "e".
  for (const gchar* c = decomposed.get(); *c; c = g_utf8_next_char(c)) {
    const gunichar u = g_utf8_get_char(c);
    if (g_unichar_combining_class(u) != 0 || g_unichar_type(u) == G_UNICODE_NON_SPACING_MARK)
      continue;
    folded.append(c, static_cast<size_t>(g_utf8_next_char(c) - c));
  }
}

bool isPossessiveS(std::string_view text, size_t at, size_t length) {
  if (length != 1 || (text[at] != 's' && text[at] != 'S')) return false;
  const std::string_view before = text.substr(0, at);
  size_t apostrophe = 0;
  if (before.ends_with('\'')) {
    apostrophe = 1;
  } else if (before.ends_with("\u2019")) {
    // U+2019 takes three bytes: in "Django’s" the "s" is at 9, so the word ends at 6.
    apostrophe = 3;
  } else {
    return false;
  }
  // After a word: "'s" alone is a quoted letter.
  const size_t wordEnd = at - apostrophe;
  if (wordEnd == 0) return false;
  // Goes back to the first byte of the character before the apostrophe, as wordCharacterLength
  // cannot read one from its middle.
  size_t start = wordEnd - 1;
  while (start > 0 && isUtf8Continuation(text[start])) --start;
  return wordCharacterLength(text.substr(start)) > 0;
}

std::vector<std::string> searchWords(std::string_view text) {
  std::vector<std::string> words;
  forEachSearchWord(text, [&](size_t at, size_t length) {
    if (!isPossessiveS(text, at, length)) words.emplace_back(text.substr(at, length));
  });
  return words;
}

std::vector<std::string> foldedSearchWords(std::string_view text) {
  std::vector<std::string> words = searchWords(text);
  for (std::string& word : words) word = foldWord(word);
  return words;
}
