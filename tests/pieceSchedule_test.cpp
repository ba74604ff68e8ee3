#include "../pages/pieceSchedule.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PieceBudget, StartsSmallAndGrowsToTheLargestPiece) {
  EXPECT_EQ(pieceBudget(0), 64u * 1024);
  EXPECT_EQ(pieceBudget(1), 256u * 1024);
  EXPECT_EQ(pieceBudget(2), 1024u * 1024);
  EXPECT_EQ(pieceBudget(3), 1024u * 1024);
  EXPECT_EQ(pieceBudget(1000), 1024u * 1024);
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
