/*
 * Checks where a navigation from a course page ends up: shown in the view, opened on the desktop,
 * refused, reported as not in the course, or turned into a jump within the page. Each table row
 * gives an address, whether the reader started it, and the route and target expected. The fixture
 * lays out a small course in a temporary folder, and expand() turns the table's shorthand into
 * addresses in that folder. Address and target go through the same function, so both sides of the
 * comparison rest on one folder.
 */
#include "../view/navigationRoute.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "../pages/courseAddress.h"
#include "TempFolder.h"

namespace {

struct Navigation {
  const char* name;
  std::string address;  // "course:" + a path relative to the course stands for its course address
  bool fromReader;
  Route route;
  std::string target;  // "file:" + a relative path stands for that file's file:// address
};

class RouteNavigation : public testing::TestWithParam<Navigation> {
 protected:
  RouteNavigation() {
    // The files are all empty, so only their names tell one kind from another.
    for (const char* file : {"HTML/head.html", "HTML/notes.txt", "HTML/sky.svg", "HTML/hand.zip",
                             "HTML/a b.zip", "HTML/hand.pdf"}) {
      course.write(file, "");
    }
  }
  std::string expand(const std::string& text) const {
    // rfind() with position 0 matches only at the start of the text. With nothing after the
    // prefix, the result is the course address itself.
    if (text.rfind("course:", 0) == 0) return courseAddressOf(course.path()) + text.substr(7);
    if (text.rfind("file:", 0) == 0) {
      const std::string path =
          text.size() > 5 ? course.path() + "/" + text.substr(5) : course.path();
      // Escapes what a URI can't hold, so "a b.zip" ends in "a%20b.zip". It needs an absolute
      // path, and the string it returns must be freed with g_free().
      gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
      std::string expanded = uri;
      g_free(uri);
      return expanded;
    }
    if (text.rfind("path:", 0) == 0) {
      // A plain path, not a URI. It is normalized by its text alone, so it works for files that
      // don't exist: in a course at /tmp/c, "path:../x.zip" gives /tmp/x.zip.
      return (std::filesystem::path(course.path()) / text.substr(5)).lexically_normal().string();
    }
    return text;
  }
  TempFolder course;
};

// What this engine shows itself, for these tests.
bool viewShows(const std::string& mime) {
  // PDF is left out on purpose of the table: hand.pdf lies in the course, yet has to go to the
  // desktop.
  static const std::set<std::string> shown{"text/html", "text/plain", "image/svg+xml"};
  return shown.contains(mime);
}

TEST_P(RouteNavigation, GoesWhereTheReaderExpects) {
  const Navigation& n = GetParam();
  const RouteDecision decision =
      routeNavigation(expand(n.address), n.fromReader, course.path(), viewShows);
  EXPECT_EQ(decision.route, n.route);
  EXPECT_EQ(decision.target, expand(n.target));
}

// Several addresses come twice, once from the reader and once from a script: the zip opens on the
// desktop for the one and is refused for the other, and the missing PDF is reported only to the
// reader. "%2e%2e" is an escaped "..", so that row leaves the course only once the address is
// unescaped.
INSTANTIATE_TEST_SUITE_P(
    Addresses, RouteNavigation,
    testing::Values(
        Navigation{"HomePage", "about:blank", false, Route::Show, ""},
        Navigation{"Page", "about:blank?page:lesson1", true, Route::Show, ""},
        Navigation{"Data", "data:text/plain,hi", false, Route::Show, ""},
        Navigation{"Javascript", "javascript:void(0)", true, Route::Show, ""},
        Navigation{"WebByReader", "https://www.example.org/wiki/Star", true, Route::OpenOnDesktop,
                   "https://www.example.org/wiki/Star"},
        Navigation{"WebByScript", "https://www.example.org/", false, Route::Refuse, ""},
        Navigation{"MailByReader", "mailto:ann@example.org", true, Route::OpenOnDesktop,
                   "mailto:ann@example.org"},
        Navigation{"FileByReader", "file:///etc/hostname", true, Route::OpenOnDesktop,
                   "file:///etc/hostname"},
        Navigation{"FileByScript", "file:///etc/hostname", false, Route::Refuse, ""},
        Navigation{"TextShown", "course:HTML/notes.txt", false, Route::Show, ""},
        Navigation{"SvgShown", "course:HTML/sky.svg", true, Route::Show, ""},
        Navigation{"ZipByReader", "course:HTML/hand.zip", true, Route::OpenOnDesktop,
                   "file:HTML/hand.zip"},
        Navigation{"EscapedNameByReader", "course:HTML/a%20b.zip", true, Route::OpenOnDesktop,
                   "file:HTML/a b.zip"},
        Navigation{"UnshownPdfByReader", "course:HTML/hand.pdf", true, Route::OpenOnDesktop,
                   "file:HTML/hand.pdf"},
        Navigation{"ZipByScript", "course:HTML/hand.zip", false, Route::Refuse, ""},
        Navigation{"MissingByReader", "course:HTML/gone.pdf", true, Route::NotInCourse,
                   "path:HTML/gone.pdf"},
        Navigation{"MissingByScript", "course:HTML/gone.pdf", false, Route::Refuse, ""},
        Navigation{"SectionOfThisPage", "course:#part3", false, Route::JumpInPage, "part3"},
        Navigation{"CourseFolderItself", "course:", true, Route::OpenOnDesktop, "file:"},
        Navigation{"OutsideByReader", "course:%2e%2e/x.zip", true, Route::NotInCourse,
                   "path:../x.zip"}),
    [](const testing::TestParamInfo<Navigation>& info) { return info.param.name; });

}  // namespace
