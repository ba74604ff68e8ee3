#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "../../view/courseAddress.h"
#include "CourseWindow.h"
#include "GuiHarness.h"
#include "desktopRecorder.h"

namespace {

// A zip file's first bytes, enough for the desktop to know its type.
const std::string kZip = "PK\x03\x04\x14\x00\x00\x00\x00\x00"s + std::string(20, '\0');

class Links : public CourseWindow {
 protected:
  Links() {
    course.write("HTML/links.html",
                 "<a id=\"big\" href=\"about:blank\" style=\"display:block;height:3000px\">GO</a>"
                 "<p id=\"part3\"></p>");
    course.write("HTML/hand.zip", kZip);
    course.write("HTML/notes.txt", "PLAIN NOTES");
    course.write("HTML/sky.svg",
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"40\">"
                 "<circle cx=\"20\" cy=\"20\" r=\"10\"/></svg>");
    clearDesktopReceived();
    EXPECT_TRUE(shows("HEAD HOME 1 END"));
    page("location.href = 'about:blank?page:links'");
    EXPECT_TRUE(shows("HEAD GO END")) << shownText();
  }
  // The reader clicks the link, which leads to href.
  void click(const std::string& href) {
    page("document.getElementById('big').setAttribute('href', '" + href + "')");
    xdotool("click 1");
  }
};

TEST_F(Links, WebMailAndUnshownFilesGoToTheDesktopAndThePageStays) {
  struct Case {
    std::string href;
    std::string received;
  };
  for (const Case& c :
       std::vector<Case>{{"https://www.example.org/wiki/Star", "https://www.example.org/wiki/Star"},
                         {"mailto:ann@example.org", "mailto:ann@example.org"},
                         {"HTML/hand.zip", course.path() + "/HTML/hand.zip"}}) {
    clearDesktopReceived();
    const std::string trace = gtk_label_get_text(GTK_LABEL(form->Label2));
    click(c.href);
    ASSERT_TRUE(waitFor([] { return !desktopReceived().empty(); }, 10)) << c.href;
    EXPECT_EQ(desktopReceived(), std::vector<std::string>{c.received});
    EXPECT_EQ(gtk_label_get_text(GTK_LABEL(form->Label2)), std::string("b.navigate")) << trace;
    EXPECT_EQ(form->pages.curURL, "about:blank?page:links");
    EXPECT_EQ(shownText(), "HEAD GO END") << c.href;
    EXPECT_EQ(errorBoxText(), "") << c.href;
  }
}

TEST_F(Links, FilesTheViewShowsAreShownAsTheyAreAndBackReturns) {
  struct Case {
    std::string href;
    std::string probe;  // asks the view what it holds
    std::string holds;
  };
  for (const Case& c :
       std::vector<Case>{{"HTML/notes.txt", "return document.body.innerText.trim()", "PLAIN NOTES"},
                         {"HTML/sky.svg", "return document.documentElement.localName", "svg"}}) {
    click(c.href);
    EXPECT_TRUE(waitFor([&] { return page(c.probe) == c.holds; })) << c.href << page(c.probe);
    EXPECT_EQ(form->pages.curURL, courseAddressOf(course.path()) + c.href);
    EXPECT_EQ(page("return String(document.getElementById('head'))"), "null") << c.href;
    xdotool("key alt+Left");
    EXPECT_TRUE(shows("HEAD GO END")) << c.href << ": " << shownText();
    EXPECT_EQ(errorBoxText(), "") << c.href;
  }
  EXPECT_EQ(desktopReceived(), std::vector<std::string>{});
}

TEST_F(Links, AnAddressNoApplicationOpensGivesOneErrorBox) {
  click("gopher://example.org/");
  ASSERT_TRUE(waitFor([] { return !errorBoxText().empty(); }, 10));
  EXPECT_NE(errorBoxText().find("No application could open gopher://example.org/"),
            std::string::npos)
      << errorBoxText();
  EXPECT_EQ(shownText(), "HEAD GO END");
}

TEST_F(Links, AMissingCourseFileIsReportedAndThePageStays) {
  click("HTML/gone.pdf");
  ASSERT_TRUE(waitFor([] { return !errorBoxText().empty(); }, 10));
  EXPECT_EQ(errorBoxText(), "File not found: " + course.path() + "/HTML/gone.pdfOK");
  EXPECT_EQ(shownText(), "HEAD GO END");
}

// The head's base address is the course folder, against which "#part3" resolves.
TEST_F(Links, ASectionLinkScrollsThePageItIsIn) {
  const int loads = loadsFinished;
  click("#part3");
  EXPECT_TRUE(waitFor([&] { return page("return window.scrollY > 2000") == "true"; }, 5));
  EXPECT_EQ(page("return location.href"), "about:blank?page:links#part3");
  EXPECT_EQ(loadsFinished, loads);
  EXPECT_EQ(shownText(), "HEAD GO END");
  EXPECT_EQ(desktopReceived(), std::vector<std::string>{});
  EXPECT_EQ(errorBoxText(), "");
}

TEST_F(Links, PagesGoingToTheWebByThemselvesAreRefusedQuietly) {
  for (const char* script :
       {"location.href = 'https://www.example.org/'", "window.open('mailto:ann@example.org')",
        "location.href = 'HTML/hand.zip'", "document.getElementById('flee').click()"}) {
    course.write("HTML/flee.html",
                 std::string("<p id=\"body\">FLEE</p><a id=\"flee\" href=\"https://example.org/\">"
                             "</a><script>setTimeout(function() {") +
                     script + "}, 100)</script>");
    form->htmlDoc.navigate("about:blank?page:flee");
    EXPECT_TRUE(shows("HEAD FLEE END")) << script;
    waitFor([] { return false; }, 0.5);
    EXPECT_EQ(shownText(), "HEAD FLEE END") << script;
  }
  EXPECT_EQ(desktopReceived(), std::vector<std::string>{});
  EXPECT_EQ(errorBoxText(), "");
}

}  // namespace
