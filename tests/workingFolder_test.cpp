#include "../shell/workingFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(EndsInDebug, OnlyTheLastFiveCharactersCount) {
  EXPECT_TRUE(endsInDebug("/home/ann/course/Win32/Debug"));
  EXPECT_TRUE(endsInDebug("/home/ann/course/MyDebug"));
  EXPECT_FALSE(endsInDebug("/home/ann/course/Win32/debug"));
  EXPECT_FALSE(endsInDebug("/home/ann/course/Debug/x"));
  EXPECT_FALSE(endsInDebug("/"));
}

}  // namespace
