#include "../pages/PagePresentation.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "../pages/PageFileError.h"
#include "../view/courseAddress.h"
#include "TempFolder.h"

namespace {

// Records what the assembly does to the document, in order.
class RecordingDocument : public HtmlDocument {
 public:
  explicit RecordingDocument(std::vector<std::string>& log) : log_(log) {}
  void writeln(std::string text) override { log_.push_back("writeln " + text); }
  void setBodyBorderStyle(const std::string& style) override { log_.push_back("border " + style); }
  void close() override { log_.push_back("close"); }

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

TEST_F(Assembly, AddressFromOutsideThePageSetFailsAsAMissingFile) {
  EXPECT_THROW(pages.htmlDocDocumentComplete("file:///etc/passwd"), PageFileError);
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
