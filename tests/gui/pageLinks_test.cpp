#include <gtest/gtest.h>

#include <string>

#include "../../pages/courseAddress.h"
#include "CourseWindow.h"
#include "GuiHarness.h"

namespace {

// A body long enough to need scrolling in any window the tests use, with a section in its middle
// and a link within the page to its end.
std::string longBody(const std::string& title) {
  std::string filler;
  for (int i = 0; i < 80; ++i) filler += "<p>filler</p>";
  return "<p id=\"body\">" + title + "</p>" + filler +
         "<h2 id=\"part 3\">PART 3</h2><a href=\"#bottom\">down</a>" + filler +
         "<p id=\"bottom\">BOTTOM</p>";
}

// Clicked in the page as a reader would: the engine reports the address percent-encoded.
TEST_F(CourseWindow, LinksReachPagesByTheirAuthorsNamesAndScrollToTheirFragments) {
  course.write(
      "HTML/links.html",
      "<p id=\"body\">LINKS</p><a id=\"accent\" href=\"about:blank?page:le\xc3\xa7on\">x</a>");
  course.write("HTML/le\xc3\xa7on.html",
               "<p id=\"body\">LE\xc3\x87ON</p>"
               "<a id=\"section\" href=\"about:blank?page:long#part%203\">3</a>");
  course.write("HTML/long.html", longBody("LONG"));
  ASSERT_TRUE(shows("HEAD HOME 1 END"));
  form->htmlDoc.navigate("about:blank?page:links");
  ASSERT_TRUE(shows("HEAD LINKS x END")) << shownText();

  page("document.getElementById('accent').click()");
  ASSERT_TRUE(shows("HEAD LE\xc3\x87ON 3 END")) << shownText() << errorBoxText();
  EXPECT_EQ(form->pages.curURL, "about:blank?page:le%C3%A7on");

  page("document.getElementById('section').click()");
  const std::string inView =
      "const part = document.getElementById('part 3');"
      "if (!part || document.readyState != 'complete') return false;"
      "const rect = part.getBoundingClientRect();"
      // Layout places it by fractions of a pixel, scrolling goes by whole ones.
      "return scrollY > 0 && rect.top > -1 && rect.bottom <= innerHeight";
  ASSERT_TRUE(waitFor([&] { return page(inView) == "true"; }))
      << page("return scrollY") << errorBoxText();
  EXPECT_EQ(form->pages.curURL, "about:blank?page:long#part%203");
  EXPECT_EQ(errorBoxText(), "");

  // Refresh assembles the page again and brings the element back into view. The head now has no
  // base element, against which "#bottom" would lead to the course folder, as in any browser.
  course.write("HTML/head.html", "<!DOCTYPE html><html><body><p id=\"head\">HEAD</p>");
  course.write("HTML/long.html", longBody("REFRESHED"));
  page("scrollTo(0, 0)");
  form->btnRefreshClick();
  ASSERT_TRUE(waitFor(
      [&] { return page("return document.getElementById('body').textContent") == "REFRESHED"; }));
  EXPECT_TRUE(waitFor([&] { return page(inView) == "true"; })) << page("return scrollY");

  // A link within the page only scrolls it: no load, no assembly.
  const int loads = loadsFinished;
  const std::string scrolled = page("return scrollY");
  page("document.querySelector('a[href=\"#bottom\"]').click()");
  EXPECT_TRUE(waitFor([&] { return page("return scrollY") != scrolled; })) << scrolled;
  waitFor([] { return false; }, 0.3);
  EXPECT_EQ(loadsFinished, loads);
  EXPECT_EQ(form->pages.curURL, "about:blank?page:long#part%203");
}

struct ScrollCase {
  const char* name;
  // Written between the filler that puts it out of view.
  const char* target;
  // The element that must come into view; none when the page must stay at its top.
  const char* shown;
  bool blockingScript;
};

// The view's own operation, on documents whose address has no fragment for the engine to follow.
TEST_F(CourseWindow, ScrollingBringsTheElementOfThatIdOrElseTheAnchorOfThatNameIntoView) {
  ASSERT_TRUE(shows("HEAD HOME 1 END"));
  std::string filler;
  for (int i = 0; i < 80; ++i) filler += "<p>filler</p>";
  const std::string blockingHead =
      "<script src=\"" + courseAddressOf(course.path()) + "HTML/script.js\"></script>";
  for (const ScrollCase& c : {
           ScrollCase{"id", "<h2 id=\"t\">T</h2>", "t", false},
           // Still parsing at close: it scrolls once the page has loaded.
           ScrollCase{"idAfterABlockingScript", "<h2 id=\"t\">T</h2>", "t", true},
           ScrollCase{"anchorName", "<a name=\"t\" id=\"anchor\">T</a>", "anchor", false},
           ScrollCase{"idBeforeAnchorName", "<h2 id=\"t\">T</h2><a name=\"t\">T</a>", "t", false},
           // As in browsers, only an anchor's name counts.
           ScrollCase{"otherElementNamed", "<input name=\"t\">", nullptr, false},
           ScrollCase{"noSuchElement", "<h2 id=\"other\">T</h2>", nullptr, false},
       }) {
    SCOPED_TRACE(c.name);
    page("scrollTo(0, 0)");
    const std::shared_ptr<HtmlDocument> doc = form->htmlDoc.document();
    doc->writeln("<html><head>" + (c.blockingScript ? blockingHead : "") + "</head><body>" +
                 filler + c.target + filler + "<p id=\"end\">END</p></body></html>");
    doc->close();
    doc->scrollToElement("t");
    ASSERT_TRUE(waitFor([&] { return page("return document.readyState") == "complete"; }));
    if (c.shown) {
      EXPECT_TRUE(waitFor([&] {
        return page("const rect = document.getElementById('" + std::string(c.shown) +
                    "').getBoundingClientRect();"
                    "return scrollY > 0 && rect.top > -1 && rect.bottom <= innerHeight") == "true";
      })) << page("return scrollY");
    } else {
      waitFor([] { return false; }, 0.3);
      EXPECT_EQ(page("return scrollY"), "0");
    }
  }
  EXPECT_EQ(errorBoxText(), "");
}

}  // namespace
