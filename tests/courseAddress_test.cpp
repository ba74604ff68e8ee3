#include "../pages/courseAddress.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "TempFolder.h"

namespace {

TEST(CourseAddressOf, IsTheFolderWithATrailingSeparator) {
  EXPECT_EQ(courseAddressOf("/home/ann/course"), "course:///home/ann/course/");
  // The scheme, the path and the added separator are simply joined, so the root gives four
  // slashes.
  EXPECT_EQ(courseAddressOf("/"), "course:////");
  EXPECT_EQ(courseAddressOf("/a b/c#d%e"), "course:///a%20b/c%23d%25e/");
}

class CourseFilePath : public testing::Test {
 protected:
  CourseFilePath() {
    course.write("HTML/style.css", "body{}");
    course.write("HTML/a b.css", "");
    outside.write("secret.txt", "secret");
    symlink((outside.path() + "/secret.txt").c_str(), (course.path() + "/HTML/link").c_str());
    course.enter();
  }
  std::optional<std::string> resolve(const std::string& tail) {
    return courseFilePath(courseAddressOf(course.path()) + tail, course.path());
  }
  // The order matters: course is made last and destroyed first, so its destructor goes back to
  // outside, whose destructor then goes back to the first folder.
  TempFolder outside;
  TempFolder course;
};

TEST_F(CourseFilePath, ServesFilesOfTheWorkingFolder) {
  const std::string style = course.path() + "/HTML/style.css";
  // The folder x does not exist, so the dots are resolved in the text and not on the disk.
  for (const char* tail : {"HTML/style.css", "HTML\\style.css", "HTML/./x/../style.css",
                           "HTML/style.css?v=2", "HTML/style.css#top", "HTML/%73tyle.css"}) {
    EXPECT_EQ(resolve(tail), style) << tail;
  }
  EXPECT_EQ(resolve("HTML/a%20b.css"), course.path() + "/HTML/a b.css");
}

TEST_F(CourseFilePath, RefusesAnythingOutside) {
  // HTML/link stands inside the course, but what counts is the file the symbolic link leads to.
  for (const char* tail :
       {"../secret.txt", "..\\secret.txt", "%2e%2e/secret.txt", "HTML/../../secret.txt",
        "HTML/link", "HTML/style.css%00.png", "HTML/missing.css"}) {
    EXPECT_EQ(resolve(tail), std::nullopt) << tail;
  }
  EXPECT_EQ(courseFilePath("course://host" + course.path() + "/HTML/style.css", course.path()),
            std::nullopt);
  EXPECT_EQ(courseFilePath("file://" + course.path() + "/HTML/style.css", course.path()),
            std::nullopt);
  EXPECT_EQ(courseFilePath("course://" + outside.path() + "/secret.txt", course.path()),
            std::nullopt);
}

}  // namespace
