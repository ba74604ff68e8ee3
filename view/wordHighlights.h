#pragma once

#include <string>
#include <vector>

// A word to highlight in the page, folded as the course search folds words (case and accents
// aside); a prefix one also where it begins a longer word.
struct HighlightWord {
  std::string folded;
  bool prefix;
};

// The scripts and style that paint words in a page through the engine's custom highlights: the
// page's document, selection and scripts stay as they were. The scripts run in a world of their
// own, apart from the page's.
namespace wordHighlights {

inline constexpr const char* kWorld = "vastrel-highlights";
// Given words: the folded words, separated by spaces, a prefix one ending in "*"; returns the
// number of matches and makes the first in reading order the current one, scrolled into view.
extern const char* const kHighlight;
// Given step ("1" or "-1"); makes the next or previous match the current one.
extern const char* const kMove;
extern const char* const kClear;
extern const char* const kStyleSheet;

}  // namespace wordHighlights
