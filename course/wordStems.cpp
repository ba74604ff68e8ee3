/*
 * Reduces folded words to English stems with libstemmer, and tells whether two words of one stem
 * differ only by an inflection. The stem alone does not settle that: inflectedAlike cuts both
 * words after their common start and looks up what is left of each in a short list of endings. The
 * only state kept between calls is one stemmer per thread.
 */
#include "wordStems.h"

#include <libstemmer.h>

#include <algorithm>

namespace {

// A stemmer keeps its state between calls, so each thread has its own.
class Stemmer {
 public:
  Stemmer() : stemmer_(sb_stemmer_new("english", "UTF_8")) {}
  ~Stemmer() { sb_stemmer_delete(stemmer_); }
  Stemmer(const Stemmer&) = delete;
  Stemmer& operator=(const Stemmer&) = delete;

  std::string stem(std::string_view word) {
    // Without a stemmer, each word is its own stem.
    if (!stemmer_) return std::string(word);
    const sb_symbol* stemmed = sb_stemmer_stem(
        stemmer_, reinterpret_cast<const sb_symbol*>(word.data()), static_cast<int>(word.size()));
    if (!stemmed) return std::string(word);
    // Copied out, since the stemmer owns these bytes and its next call overwrites them.
    return {reinterpret_cast<const char*>(stemmed),
            static_cast<size_t>(sb_stemmer_length(stemmer_))};
  }

 private:
  sb_stemmer* stemmer_;
};

constexpr size_t kShortest = 3;

// The endings of a plural, a verb's forms, and the "y" or "e" they replace.
bool isInflection(std::string_view ending, char before) {
  static constexpr std::string_view kEndings[] = {"",  "s",   "es", "e",   "ed",
                                                  "d", "ing", "y",  "ies", "ied"};
  for (const std::string_view inflection : kEndings) {
    if (ending == inflection) return true;
  }
  // A doubled consonant: "running", "stopped".
  return ending.size() > 1 && ending[0] == before && isInflection(ending.substr(1), '\0') &&
         (ending.ends_with("ing") || ending.ends_with("ed"));
}

}  // namespace

std::string stemOf(std::string_view folded) {
  if (folded.size() < kShortest) return {};
  const bool letters = std::none_of(folded.begin(), folded.end(),
                                    [](char c) { return c == '_' || (c >= '0' && c <= '9'); });
  if (!letters) return {};
  thread_local Stemmer stemmer;
  return stemmer.stem(folded);
}

bool inflectedAlike(std::string_view a, std::string_view b) {
  size_t shared = 0;
  while (shared < a.size() && shared < b.size() && a[shared] == b[shared]) ++shared;
  // With nothing shared, a[shared - 1] would read out of range.
  if (shared == 0) return false;
  const char before = a[shared - 1];
  // "run" and "running" share "run", leaving "" and "ning": the n repeats the letter before, and
  // "ing" is listed.
  return isInflection(a.substr(shared), before) && isInflection(b.substr(shared), before);
}

std::string_view stemStart(std::string_view stem) {
  // "happi" gives "happ", which "happy" begins with; a one-letter stem stays whole.
  return stem.substr(0, stem.size() > 1 ? stem.size() - 1 : stem.size());
}
