#include "../course/proximity.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const std::vector<double> kRarity{2.0, 3.0};

// Word 0 at each of first, word 1 that many words after.
std::vector<WordAt> pairs(const std::vector<uint32_t>& first, uint32_t distance) {
  std::vector<WordAt> at;
  for (const uint32_t position : first) {
    at.push_back({position, 0});
    at.push_back({position + distance, 1});
  }
  return at;
}

TEST(Proximity, TheNearerTheWordsTheMore) {
  const double adjacent = proximityScore(pairs({10}, 1), kRarity, 1);
  const double apart = proximityScore(pairs({10}, 3), kRarity, 1);
  EXPECT_GT(adjacent, apart);
  EXPECT_GT(apart, 0);
  EXPECT_EQ(proximityScore(pairs({10}, 6), kRarity, 1), 0);
  // Either order.
  EXPECT_EQ(proximityScore({{10, 1}, {11, 0}}, kRarity, 1), adjacent);
}

TEST(Proximity, MeetingsSaturateBelowTheRarerWordsRarity) {
  const double once = proximityScore(pairs({10}, 1), kRarity, 1);
  const double often =
      proximityScore(pairs({10, 100, 200, 300, 400, 500, 600, 700}, 1), kRarity, 1);
  EXPECT_GT(often, once);
  EXPECT_LT(often, kRarity[0]);
}

TEST(Proximity, ALongPageGainsLessFromAsManyMeetings) {
  EXPECT_GT(proximityScore(pairs({10}, 1), kRarity, 1), proximityScore(pairs({10}, 1), kRarity, 4));
}

TEST(Proximity, ANameAndItsLastWordAreOnePlace) {
  EXPECT_EQ(proximityScore({{10, 0}, {10, 1}}, kRarity, 1), 0);
}

TEST(Proximity, OneWordAloneAddsNothing) {
  EXPECT_EQ(proximityScore({{10, 0}, {11, 0}}, kRarity, 1), 0);
}

}  // namespace
