#include "../pages/pageSetFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "../pages/PageFileError.h"
#include "../pages/pageSet.h"
#include "TempFolder.h"

namespace {

using namespace std::string_literals;

// The cache answers as resolveInPageSet does, whatever the name: inside, missing, in a folder
// that is not there, leading out by ".." or a link, with a "#" or a NUL.
TEST(PageSetFiles, AnswersAsTheFolderDoes) {
  TempFolder course;
  course.write("HTML/inside.html", "");
  course.write("HTML/old#part1.html", "");
  course.write("HTML/sub/page.html", "");
  course.write("secret.html", "");
  symlink("../secret.html", (course.path() + "/HTML/out.html").c_str());
  symlink("inside.html", (course.path() + "/HTML/alias.html").c_str());
  mkdir((course.path() + "/HTML/folder.html").c_str(), 0755);
  PageSetFiles files;
  for (const std::string& name : std::vector<std::string>{
           "HTML/inside.html", "HTML/old#part1.html", "HTML/old#part2.html", "HTML/sub/page.html",
           "HTML/sub/../inside.html", "HTML/nowhere/page.html", "HTML/inside.html/x.html",
           "HTML/../secret.html", "HTML/out.html", "HTML/alias.html", "HTML/folder.html",
           "HTML/missing.html", "HTML/inside.html\0.png"s,
           "HTML/" + std::string(300, 'a') + ".html"}) {
    std::string real;
    std::string error;
    try {
      real = resolveInPageSet(name);
    } catch (const PageFileError& failure) {
      error = failure.what();
    }
    // Asked twice, the second answer from what the first learnt.
    for (int time = 0; time < 2; ++time) {
      EXPECT_EQ(files.holds(name), !real.empty()) << name;
      EXPECT_EQ(files.resolve(name).realPath, real) << name;
      EXPECT_EQ(files.resolve(name).error, error) << name;
    }
  }
}

}  // namespace
