#include "../pages/pieceSchedule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr size_t kKiB = 1024;
constexpr size_t kMiB = 1024 * kKiB;

struct Answer {
  size_t bytes;
  double seconds;
  size_t budgetAfter;
};

struct Pace {
  const char* name;
  std::vector<Answer> answers;
};

class PieceBudget : public testing::TestWithParam<Pace> {};

TEST_P(PieceBudget, GrowsEightfoldWithinASecondOfThePagesPaceToTheLargestPiece) {
  PieceSchedule schedule;
  EXPECT_EQ(schedule.budget(), 64 * kKiB);
  for (const Answer& answer : GetParam().answers) {
    schedule.answered(answer.bytes, answer.seconds);
    EXPECT_EQ(schedule.budget(), answer.budgetAfter) << answer.bytes << " in " << answer.seconds;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Paces, PieceBudget,
    testing::Values(
        // 64 MB a second: eightfold each call, to the largest piece.
        Pace{"Fast",
             {{64 * kKiB, 0.001, 512 * kKiB},
              {512 * kKiB, 0.008, 4 * kMiB},
              {4 * kMiB, 0.0625, 4 * kMiB}}},
        // 2 MB a second, then half that as the page grows: the budget follows it down.
        Pace{"Slowing",
             {{64 * kKiB, 0.03125, 512 * kKiB},
              {512 * kKiB, 0.25, 2 * kMiB},
              {2 * kMiB, 2.0, 1 * kMiB}}},
        // A piece a little short of its budget, as a page's CR LF line ends come out shorter,
        // shows the pace as well.
        Pace{"ShortOfItsBudget", {{60 * kKiB, 0.001, 512 * kKiB}, {480 * kKiB, 0.008, 4 * kMiB}}},
        // Slower than the first piece a second: never below it.
        Pace{"VerySlow", {{64 * kKiB, 2.0, 64 * kKiB}}},
        // The rest of a page, short of a piece, or a call answered at once, tells nothing.
        Pace{"ShortCalls",
             {{100, 0.5, 64 * kKiB}, {31 * kKiB, 0.01, 64 * kKiB}, {64 * kKiB, 0.0, 64 * kKiB}}}),
    [](const testing::TestParamInfo<Pace>& info) { return info.param.name; });

TEST(PieceSchedule, RestartsRatherThanWaitForAPieceOfMegabytesOrOneLongToCome) {
  PieceSchedule schedule;
  // Before any pace is known, only the size tells.
  EXPECT_FALSE(schedule.restartIsSooner(kMiB, 0));
  EXPECT_TRUE(schedule.restartIsSooner(kMiB + 1, 0));
  // 2 MB a second: 512 KiB take a quarter of a second, 1 MiB half of one.
  schedule.answered(512 * kKiB, 0.25);
  EXPECT_FALSE(schedule.restartIsSooner(512 * kKiB, 0));
  EXPECT_TRUE(schedule.restartIsSooner(kMiB, 0));
  EXPECT_FALSE(schedule.restartIsSooner(kMiB, 0.3));
}

struct Cut {
  const char* name;
  std::string text;
  size_t from;
  size_t budget;
  size_t end;
};

class PieceEnd : public testing::TestWithParam<Cut> {};

TEST_P(PieceEnd, CutsOnlyBetweenCharacters) {
  const Cut& cut = GetParam();
  EXPECT_EQ(pieceEnd(cut.text, cut.from, cut.budget), cut.end);
}

// "é" is 2 bytes, "€" 3 and "𝄞" 4.
INSTANTIATE_TEST_SUITE_P(
    Texts, PieceEnd,
    testing::Values(Cut{"FitsWhole", "abc", 0, 3, 3}, Cut{"Ascii", "abcdef", 1, 2, 3},
                    Cut{"BeforeTwoByteCharacter", "ab\xc3\xa9z", 0, 3, 2},
                    Cut{"AfterTwoByteCharacter", "ab\xc3\xa9z", 0, 4, 4},
                    Cut{"InsideThreeBytes", "a\xe2\x82\xac", 0, 3, 1},
                    Cut{"InsideFourBytes", "\xf0\x9d\x84\x9e\xf0\x9d\x84\x9e", 0, 6, 4},
                    Cut{"BudgetBelowOneCharacter", "\xf0\x9d\x84\x9ex", 0, 2, 4},
                    Cut{"NulIsACharacter", std::string("a\0b", 3), 0, 2, 2},
                    Cut{"FromTheMiddle", "ab\xc3\xa9\xc3\xa9", 2, 3, 4}),
    [](const testing::TestParamInfo<Cut>& info) { return info.param.name; });

}  // namespace
