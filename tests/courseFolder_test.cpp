/*
 * Gives findCourse() paths to folders, to files and to nothing at all, and checks which folder it
 * picks or which problem it reports.
 */
#include "../shell/courseFolder.h"

#include <gtest/gtest.h>

#include <string>

#include "TempFolder.h"

namespace {

// One case: a found course goes with an empty problem, and a failed lookup with an empty folder.
struct Given {
  const char* name;
  const char* path;    // relative to the test's folder
  const char* folder;  // relative to the test's folder; nullptr when there is no course
  const char* problem;
};

class FindCourse : public testing::TestWithParam<Given> {
 protected:
  FindCourse() {
    // HTML/HTML/head.html makes the outer HTML a course itself, while built/Win32/Debug has no
    // head of its own and depends on the one two folders up.
    root.write("course/HTML/head.html", "");
    root.write("course/HTML/homepage.html", "");
    root.write("course/notes.txt", "");
    root.write("built/HTML/head.html", "");
    root.write("built/Win32/Debug/keep", "");
    root.write("empty/HTML/homepage.html", "");
    root.write("HTML/HTML/head.html", "");
  }
  TempFolder root;
};

TEST_P(FindCourse, FindsTheFolderToStartIn) {
  const Given& given = GetParam();
  // The path is relative and resolves because root has entered its folder, yet the expected folder
  // is absolute.
  const CourseLookup found = findCourse(given.path);
  const std::string expected = given.folder ? root.path() + "/" + given.folder : "";
  EXPECT_EQ(found.folder, expected);
  EXPECT_EQ(found.problem, given.problem);
}

// The last argument makes each name the suffix of its test's name, so names have to be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Paths, FindCourse,
    testing::Values(Given{"CourseFolder", "course", "course", ""},
                    Given{"WithTrailingSlash", "course/", "course", ""},
                    Given{"HtmlFolder", "course/HTML", "course", ""},
                    Given{"FileInHtml", "course/HTML/homepage.html", "course", ""},
                    Given{"FileInCourse", "course/notes.txt", "course", ""},
                    Given{"DotDot", "empty/../course/HTML/..", "course", ""},
                    Given{"DebugFolderTwoBelow", "built/Win32/Debug", "built/Win32/Debug", ""},
                    Given{"HtmlFolderHoldingHtml", "HTML", "HTML", ""},
                    Given{"Missing", "nowhere", nullptr, "No such file or directory"},
                    Given{"NoHead", "empty", nullptr, "not a course: there is no HTML/head.html"},
                    Given{"NoHeadInHtml", "empty/HTML", nullptr,
                          "not a course: there is no HTML/head.html"},
                    Given{"FolderWithoutPageSet", "built/Win32", nullptr,
                          "not a course: there is no HTML/head.html"}),
    [](const testing::TestParamInfo<Given>& info) { return info.param.name; });

}  // namespace
