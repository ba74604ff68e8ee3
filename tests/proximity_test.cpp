/*
 * Checks how nearnessOf scores words by the distance between them, and where it says they first
 * meet. Apart from the zeros, scores are compared with one another, not with fixed figures.
 */
#include "../course/proximity.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Indexed by the word's number in WordAt: word 0 has 2.0, word 1 has 3.0.
const std::vector<double> kRarity{2.0, 3.0};

double score(const std::vector<WordAt>& at, const std::vector<double>& rarity, double lengthRatio) {
  return nearnessOf(at, rarity, lengthRatio).score;
}

// Word 0 at each of first, word 1 that many words after.
std::vector<WordAt> pairs(const std::vector<uint32_t>& first, uint32_t distance) {
  // pairs({10}, 3) gives word 0 at 10 and word 1 at 13. Positions ascend only while the distance
  // is less than the gaps in first.
  std::vector<WordAt> at;
  for (const uint32_t position : first) {
    at.push_back({position, 0});
    at.push_back({position + distance, 1});
  }
  return at;
}

TEST(Proximity, TheNearerTheWordsTheMore) {
  const double adjacent = score(pairs({10}, 1), kRarity, 1);
  const double apart = score(pairs({10}, 3), kRarity, 1);
  EXPECT_GT(adjacent, apart);
  EXPECT_GT(apart, 0);
  // Six words apart no longer counts as a meeting.
  EXPECT_EQ(score(pairs({10}, 6), kRarity, 1), 0);
  // Either order.
  EXPECT_EQ(score({{10, 1}, {11, 0}}, kRarity, 1), adjacent);
}

TEST(Proximity, MeetingsSaturateBelowTheRarerWordsRarity) {
  const double once = score(pairs({10}, 1), kRarity, 1);
  const double often = score(pairs({10, 100, 200, 300, 400, 500, 600, 700}, 1), kRarity, 1);
  EXPECT_GT(often, once);
  // Eight meetings still score less than 2.0, the smaller rarity.
  EXPECT_LT(often, kRarity[0]);
}

TEST(Proximity, ALongPageGainsLessFromAsManyMeetings) {
  EXPECT_GT(score(pairs({10}, 1), kRarity, 1), score(pairs({10}, 1), kRarity, 4));
}

TEST(Proximity, ANameAndItsLastWordAreOnePlace) {
  EXPECT_EQ(score({{10, 0}, {10, 1}}, kRarity, 1), 0);
}

TEST(Proximity, TellsWhereTheWordsFirstMeet) {
  // Apart at 10 and 20, together at 40.
  const std::vector<WordAt> at{{10, 0}, {20, 1}, {40, 1}, {42, 0}};
  // 10 and 20 are too far apart; 40 and 42 meet, and the earlier is given. Without a meeting it is
  // 0.
  EXPECT_EQ(nearnessOf(at, kRarity, 1).firstMeeting, 40u);
  EXPECT_EQ(nearnessOf(pairs({10}, 6), kRarity, 1).firstMeeting, 0u);
}

TEST(Proximity, OneWordAloneAddsNothing) { EXPECT_EQ(score({{10, 0}, {11, 0}}, kRarity, 1), 0); }

}  // namespace
