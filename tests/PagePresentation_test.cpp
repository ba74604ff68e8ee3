#include "../pages/PagePresentation.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "../pages/PageFileError.h"
#include "../pages/courseAddress.h"
#include "TempFolder.h"

namespace {

// Records what the assembly does to the document, in order.
class RecordingDocument : public HtmlDocument {
 public:
  explicit RecordingDocument(std::vector<std::string>& log) : log_(log) {}
  void writeln(std::string text) override { log_.push_back("writeln " + text); }
  void setBodyBorderStyle(const std::string& style) override { log_.push_back("border " + style); }
  void close() override { log_.push_back("close"); }
  void scrollToElement(const std::string& name) override { log_.push_back("scroll " + name); }

 private:
  std::vector<std::string>& log_;
};

class FakeView : public HtmlView {
 public:
  void navigate(const std::string& address) override { navigated.push_back(address); }
  std::shared_ptr<HtmlDocument> document() override {
    if (!html) throw std::runtime_error("Interface not supported");
    return std::make_shared<RecordingDocument>(log);
  }
  bool html = true;
  std::vector<std::string> log;
  std::vector<std::string> navigated;
};

class Assembly : public testing::Test {
 protected:
  Assembly() : pages(view, [this](const std::string& text) { trace = text; }) {
    course.write("HTML/head.html", "<head>$prgmURL|$prgmURL\n");
    course.write("HTML/homepage.html", "home\r\n");
    course.write("HTML/lesson1.html", "one");
    course.write("HTML/end.html", "</html>");
  }
  std::string folderAddress() const { return courseAddressOf(course.path()); }

  TempFolder course;
  FakeView view;
  std::string trace;
  PagePresentation pages;
};

TEST_F(Assembly, HomePageIsHeadBodyEndThenBorderAndClose) {
  pages.htmlDocDocumentComplete("about:blank");
  EXPECT_EQ(view.log, (std::vector<std::string>{"writeln <head>" + folderAddress() + "|$prgmURL\r",
                                                "writeln home\r", "writeln </html>\r",
                                                "border none", "close"}));
  EXPECT_EQ(pages.curURL, "about:blank");
  EXPECT_EQ(trace, "u:about:blank\rabout:blank");
  EXPECT_NE(pages.Doc, nullptr);
}

TEST_F(Assembly, PageLinkWritesThatPagesBody) {
  pages.htmlDocDocumentComplete("about:blank?qwertlesson1");
  ASSERT_EQ(view.log.size(), 5u);
  EXPECT_EQ(view.log[1], "writeln one\r");
  EXPECT_EQ(trace, "u:qwertlesson1\rabout:blank?qwertlesson1");
}

TEST_F(Assembly, MissingBodyKeepsTheHeadAndStops) {
  try {
    pages.htmlDocDocumentComplete("about:blank?page:lesson9");
    FAIL() << "no error";
  } catch (const PageFileError& error) {
    EXPECT_STREQ(error.what(), "File not found: HTML/lesson9.html");
  }
  ASSERT_EQ(view.log.size(), 1u);
  EXPECT_EQ(view.log[0].rfind("writeln <head>", 0), 0u);
  EXPECT_EQ(pages.curURL, "about:blank?page:lesson9");

  view.log.clear();
  pages.htmlDocDocumentComplete("about:blank?page:lesson1");
  EXPECT_EQ(view.log.size(), 5u);
}

TEST_F(Assembly, MissingHeadWritesNothing) {
  std::remove("HTML/head.html");
  EXPECT_THROW(pages.htmlDocDocumentComplete("about:blank"), PageFileError);
  EXPECT_TRUE(view.log.empty());
}

TEST_F(Assembly, DocumentOfAnotherKindIsRefusedBeforeAnything) {
  pages.htmlDocDocumentComplete("about:blank");
  const auto previous = pages.Doc;
  view.log.clear();
  view.html = false;
  EXPECT_THROW(pages.htmlDocDocumentComplete("about:blank?page:lesson1"), std::runtime_error);
  EXPECT_TRUE(view.log.empty());
  EXPECT_EQ(pages.Doc, previous);
  EXPECT_EQ(pages.curURL, "about:blank");
}

struct OtherAddressCase {
  const char* name;
  const char* address;
  const char* trace;
};

class OtherAddress : public Assembly, public testing::WithParamInterface<OtherAddressCase> {};

// Course files, data: addresses, and the empty documents the view shows for web and file addresses
// are no pages of the set: nothing is read or written, and refresh loads them again.
TEST_P(OtherAddress, IsLeftAsShownAndKeptForRefresh) {
  pages.htmlDocDocumentComplete("about:blank");
  view.log.clear();
  // As for an SVG file: taking its document would fail.
  view.html = false;
  EXPECT_NO_THROW(pages.htmlDocDocumentComplete(GetParam().address));
  EXPECT_TRUE(view.log.empty());
  EXPECT_EQ(pages.Doc, nullptr);
  EXPECT_EQ(pages.curURL, GetParam().address);
  EXPECT_EQ(trace, GetParam().trace);
  pages.btnRefreshClick();
  EXPECT_EQ(view.navigated, std::vector<std::string>{GetParam().address});
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, OtherAddress,
    testing::Values(
        OtherAddressCase{"courseFile", "course:///c/HTML/notes.txt",
                         "u:course:///c/HTML/notes.txt\rcourse:///c/HTML/notes.txt"},
        OtherAddressCase{"courseImage", "course:///c/HTML/images/logo.svg?v=2",
                         "u:v=2\rcourse:///c/HTML/images/logo.svg?v=2"},
        OtherAddressCase{"data", "data:text/html,<p>elsewhere</p>",
                         "u:data:text/html,<p>elsewhere</p>\rdata:text/html,<p>elsewhere</p>"},
        OtherAddressCase{"file", "file:///etc/passwd", "u:file:///etc/passwd\rfile:///etc/passwd"},
        // Its page part would name a page of the set.
        OtherAddressCase{"web", "https://example.com/?page:lesson1",
                         "u:page:lesson1\rhttps://example.com/?page:lesson1"},
        OtherAddressCase{"homeLookalike", "about:blankpage:lesson1",
                         "u:about:blankpage:lesson1\rabout:blankpage:lesson1"}),
    [](const auto& info) { return info.param.name; });

struct BrokenPageSetCase {
  const char* name;
  void (*breakPageSet)();
  const char* address;
  const char* message;
  size_t writesBefore;
};

class BrokenPageSet : public Assembly, public testing::WithParamInterface<BrokenPageSetCase> {};

TEST_P(BrokenPageSet, StopsAtTheFileNamingItAndTheCause) {
  GetParam().breakPageSet();
  try {
    pages.htmlDocDocumentComplete(GetParam().address);
    FAIL() << "no error";
  } catch (const PageFileError& error) {
    EXPECT_STREQ(error.what(), GetParam().message);
  }
  EXPECT_EQ(view.log.size(), GetParam().writesBefore);
}

// Puts another kind of entry in place of a page-set file, in the course the fixture has entered.
void replaceBy(const char* file, void (*make)(const char*)) {
  std::filesystem::remove(file);
  make(file);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenPageSet,
    testing::Values(
        BrokenPageSetCase{"noPageSetFolder", [] { std::filesystem::remove_all("HTML"); },
                          "about:blank", "File not found: HTML/head.html", 0},
        BrokenPageSetCase{"noHomePage", [] { std::filesystem::remove("HTML/homepage.html"); },
                          "about:blank", "File not found: HTML/homepage.html", 1},
        BrokenPageSetCase{"noEnd", [] { std::filesystem::remove("HTML/end.html"); },
                          "about:blank?page:lesson1", "File not found: HTML/end.html", 2},
        BrokenPageSetCase{"endIsAFolder",
                          [] { replaceBy("HTML/end.html", [](const char* f) { mkdir(f, 0700); }); },
                          "about:blank", "Is a folder: HTML/end.html", 2},
        // Would block an ordinary open for ever, the window with it.
        BrokenPageSetCase{
            "homePageIsAFifo",
            [] { replaceBy("HTML/homepage.html", [](const char* f) { mkfifo(f, 0600); }); },
            "about:blank", "Not a regular file: HTML/homepage.html", 1},
        // Reading it would never end.
        BrokenPageSetCase{
            "headIsADevice",
            [] { replaceBy("HTML/head.html", [](const char* f) { symlink("/dev/urandom", f); }); },
            "about:blank", "File not found: HTML/head.html", 0}),
    [](const auto& info) { return info.param.name; });

struct HostileAddressCase {
  const char* name;
  const char* address;
  const char* message;
};

class HostileAddress : public Assembly, public testing::WithParamInterface<HostileAddressCase> {
 protected:
  HostileAddress() { course.write("secret.html", "secret"); }
};

// Page names are file names once decoded: nothing but "/" is taken as a separator, and none leads
// out of the folder "HTML" to the secret beside it, escaped or not.
TEST_P(HostileAddress, FailsAsAMissingFileAfterTheHead) {
  try {
    pages.htmlDocDocumentComplete(GetParam().address);
    FAIL() << "no error";
  } catch (const PageFileError& error) {
    EXPECT_STREQ(error.what(), GetParam().message);
  }
  EXPECT_EQ(view.log.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Names, HostileAddress,
    testing::Values(HostileAddressCase{"parentFolder", "about:blank?page:../secret",
                                       "File not found: HTML/../secret.html"},
                    HostileAddressCase{"backslashes", "about:blank?page:..\\secret",
                                       "File not found: HTML/..\\secret.html"},
                    HostileAddressCase{"encodedDots", "about:blank?page:%2e%2e/secret",
                                       "File not found: HTML/../secret.html"},
                    HostileAddressCase{"encodedSlash", "about:blank?page:..%2Fsecret",
                                       "File not found: HTML/../secret.html"},
                    // Not read as HTML/lesson1.html, and named as the link writes it.
                    HostileAddressCase{"encodedNul", "about:blank?page:lesson1.html%00",
                                       "File not found: HTML/lesson1.html%00.html"}),
    [](const auto& info) { return info.param.name; });

struct PageLinkCase {
  const char* name;
  const char* address;
  const char* body;
  // The element brought into view after close, if any.
  const char* fragment;
};

class PageLink : public Assembly, public testing::WithParamInterface<PageLinkCase> {
 protected:
  PageLink() {
    course.write("HTML/le\xc3\xa7on.html", "lecon");
    course.write("HTML/lesson one.html", "lesson one");
    course.write(
        "HTML/\xc3\x9c"
        "bung 2.html",
        "uebung");
    course.write("HTML/100%.html", "hundred");
    course.write("HTML/sub/page.html", "sub");
    course.write("HTML/lesson2.html", "two");
    course.write("HTML/old.html", "old");
    course.write("HTML/old#part1.html", "old whole");
  }
};

// Each link shows the body file it names, as the author wrote the name, and a fragment scrolls the
// page once it is closed.
TEST_P(PageLink, ShowsTheBodyItsAuthorMeant) {
  pages.htmlDocDocumentComplete(GetParam().address);
  ASSERT_GE(view.log.size(), 5u);
  EXPECT_EQ(view.log[1], "writeln " + std::string(GetParam().body) + "\r");
  EXPECT_EQ(view.log[4], "close");
  std::vector<std::string> afterClose;
  if (GetParam().fragment) afterClose.push_back("scroll " + std::string(GetParam().fragment));
  EXPECT_EQ(std::vector<std::string>(view.log.begin() + 5, view.log.end()), afterClose);
}

INSTANTIATE_TEST_SUITE_P(
    Names, PageLink,
    testing::Values(
        PageLinkCase{"accent", "about:blank?page:le%C3%A7on", "lecon", nullptr},
        PageLinkCase{"accentUnencoded", "about:blank?page:le\xc3\xa7on", "lecon", nullptr},
        PageLinkCase{"space", "about:blank?page:lesson%20one", "lesson one", nullptr},
        PageLinkCase{"nonAsciiLeadIn", "about:blank?%C3%BCber:%C3%9Cbung%202", "uebung", nullptr},
        PageLinkCase{"strayPercent", "about:blank?page:100%", "hundred", nullptr},
        PageLinkCase{"escapedSlash", "about:blank?page:sub%2Fpage", "sub", nullptr},
        PageLinkCase{"fragment", "about:blank?page:lesson2#part3", "two", "part3"},
        PageLinkCase{"escapedFragment", "about:blank?page:le%C3%A7on#r%C3%A9sum%C3%A9", "lecon",
                     "r\xc3\xa9sum\xc3\xa9"},
        // Only the first "#" starts the fragment, and an empty one scrolls nowhere.
        PageLinkCase{"hashInFragment", "about:blank?page:lesson2#a#b", "two", "a#b"},
        PageLinkCase{"emptyFragment", "about:blank?page:lesson2#", "two", nullptr},
        // A page set may have a file of the whole name; it is shown, and nothing is scrolled.
        PageLinkCase{"fileOfTheWholeName", "about:blank?page:old#part1", "old whole", nullptr},
        PageLinkCase{"noFileOfThisWholeName", "about:blank?page:old#part2", "old", "part2"},
        // An escaped "#" is part of the name.
        PageLinkCase{"escapedHash", "about:blank?page:old%23part1", "old whole", nullptr}),
    [](const auto& info) { return info.param.name; });

// The address is kept and traced as the view reports it, the page part undecoded.
TEST_F(Assembly, FragmentLinkIsTracedAsReported) {
  course.write("HTML/le\xc3\xa7on.html", "lecon");
  pages.htmlDocDocumentComplete("about:blank?page:le%C3%A7on#r%C3%A9sum%C3%A9");
  EXPECT_EQ(pages.curURL, "about:blank?page:le%C3%A7on#r%C3%A9sum%C3%A9");
  EXPECT_EQ(trace,
            "u:page:le%C3%A7on#r%C3%A9sum%C3%A9\rabout:blank?page:le%C3%A7on#r%C3%A9sum%C3%A9");
}

// The page asked for is the one before the fragment, so that is the file the error names.
TEST_F(Assembly, MissingPageOfAFragmentIsNamedWithoutIt) {
  try {
    pages.htmlDocDocumentComplete("about:blank?page:lesson9#part3");
    FAIL() << "no error";
  } catch (const PageFileError& error) {
    EXPECT_STREQ(error.what(), "File not found: HTML/lesson9.html");
  }
  EXPECT_EQ(view.log.size(), 1u);
}

TEST_F(Assembly, TraceLineFollowsEachNavigationStep) {
  std::vector<std::string> steps;
  PagePresentation traced(view, [&](const std::string& text) { steps.push_back(text); });
  traced.htmlDocBeforeNavigate2("about:blank?page:lesson1");
  traced.htmlDocNavigateComplete2("about:blank?page:lesson1");
  traced.htmlDocDocumentComplete("about:blank?page:lesson1");
  EXPECT_EQ(steps, (std::vector<std::string>{"b.navigate", "about:blank?page:lesson1 nav.complete",
                                             "u:page:lesson1\rabout:blank?page:lesson1"}));
}

TEST_F(Assembly, RefreshEmptiesTheTraceAndNavigatesToTheCurrentPage) {
  pages.btnRefreshClick();
  pages.htmlDocDocumentComplete("about:blank?page:lesson1");
  pages.btnRefreshClick();
  EXPECT_EQ(trace, "");
  // Before the first page the address is empty, which the view ignores.
  EXPECT_EQ(view.navigated, (std::vector<std::string>{"", "about:blank?page:lesson1"}));
}

}  // namespace
