#include "proximity.h"

#include <algorithm>
#include <cstddef>

namespace {

// How far apart two words may be, in words, to count as near.
constexpr uint32_t kNear = 5;
// Saturation, and how much a page's length scales it, as in BM25.
constexpr double kK1 = 1.2;
constexpr double kLengthScaling = 0.75;

}  // namespace

Nearness nearnessOf(const std::vector<WordAt>& at, const std::vector<double>& rarity,
                    double lengthRatio) {
  Nearness nearness;
  const size_t words = rarity.size();
  constexpr uint32_t kNever = UINT32_MAX;
  std::vector<uint32_t> last(words, kNever);
  std::vector<double> near(words * words, 0);
  for (const WordAt& word : at) {
    for (size_t other = 0; other < words; ++other) {
      if (other == word.word || last[other] == kNever) continue;
      // The same place is a name and its last word, not two words.
      const uint32_t distance = word.position - last[other];
      if (distance == 0 || distance > kNear) continue;
      const size_t pair =
          std::min<size_t>(other, word.word) * words + std::max<size_t>(other, word.word);
      near[pair] += 1.0 / (static_cast<double>(distance) * static_cast<double>(distance));
      if (nearness.firstMeeting == 0) nearness.firstMeeting = last[other];
    }
    last[word.word] = word.position;
  }
  const double saturation = kK1 * (1 - kLengthScaling + kLengthScaling * lengthRatio);
  for (size_t a = 0; a < words; ++a) {
    for (size_t b = a + 1; b < words; ++b) {
      const double meetings = near[a * words + b];
      if (meetings > 0) {
        nearness.score += std::min(rarity[a], rarity[b]) * meetings / (saturation + meetings);
      }
    }
  }
  return nearness;
}
