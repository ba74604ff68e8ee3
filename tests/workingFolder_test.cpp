/*
 * Pins the name test to a case-sensitive match on the path's last five characters, and checks that
 * the working folder becomes the grandparent only after such a match.
 */
#include "../shell/workingFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "TempFolder.h"

namespace {

TEST(EndsInDebug, OnlyTheLastFiveCharactersCount) {
  EXPECT_TRUE(endsInDebug("/home/ann/course/Win32/Debug"));
  EXPECT_TRUE(endsInDebug("/home/ann/course/MyDebug"));
  EXPECT_FALSE(endsInDebug("/home/ann/course/Win32/debug"));
  EXPECT_FALSE(endsInDebug("/home/ann/course/Debug/x"));
  EXPECT_FALSE(endsInDebug("/"));
}

TEST(FixWorkingFolder, MovesTwoLevelsUpFromADebugFolderOnly) {
  TempFolder course;
  course.write("Win32/Debug/keep", "");
  course.write("Win32/debug/keep", "");
  // The working folder reads back with symbolic links resolved, so a temp path reached through a
  // link would otherwise compare unequal.
  const std::filesystem::path root = std::filesystem::canonical(course.path());

  std::filesystem::current_path(root / "Win32/Debug");
  fixWorkingFolder();
  EXPECT_EQ(std::filesystem::current_path(), root);

  std::filesystem::current_path(root / "Win32/debug");
  fixWorkingFolder();
  EXPECT_EQ(std::filesystem::current_path(), root / "Win32/debug");
}

}  // namespace
