/*
 * Checks the course window from both sides: scripts run through page look at the document from
 * within, while the form's address, trace label, error boxes and load count are read from outside.
 * Pages are put together from a head, a body and an end fragment, so seeing END means the last
 * piece was written. Loading goes on while the main loop runs, so tests wait for one page before
 * they navigate to the next or count loads.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include "CourseWindow.h"
#include "GuiHarness.h"

namespace {

using namespace std::string_literals;

TEST_F(CourseWindow, ShowsTheHomePageAssembledFromThePageSet) {
  ASSERT_TRUE(shows("HEAD HOME 1 END")) << shownText() << errorBoxText();
  // Set by script on the body element; without that, the inline style would read as an empty
  // string.
  EXPECT_EQ(page("return document.body.style.borderStyle"), "none");
  EXPECT_EQ(page("return document.URL"), "about:blank");
  EXPECT_EQ(form->pages.curURL, "about:blank");
  EXPECT_EQ(gtk_label_get_text(GTK_LABEL(form->Label2)), std::string("u:about:blank\rabout:blank"));
  EXPECT_EQ(errorBoxText(), "");
  // The page is drawn, not only built.
  EXPECT_GT(screenshot("window-home.png"), 0.01);
}

TEST_F(CourseWindow, LoadsStylesheetAndScriptThroughThePlaceholder) {
  ASSERT_TRUE(shows("HEAD HOME 1 END"));
  // A colour no default would give: unstyled text is normally black, rgb(0, 0, 0).
  EXPECT_EQ(page("return getComputedStyle(document.getElementById('head')).color"), "rgb(1, 2, 3)");
  EXPECT_EQ(page("return document.documentElement.dataset.scripted"), "yes");
  EXPECT_EQ(page("return fetch('HTML/data.txt').then(r => r.text())"), "page-set data");
  EXPECT_EQ(page("return fetch('outside.txt').then(r => r.text())"), "outside");
  // rfind with position 0 gives 0 if the text starts with error and npos otherwise, so this
  // demands that the fetch fails.
  EXPECT_NE(page("return fetch('../outside.txt').then(r => r.text())").rfind("error", 0),
            std::string::npos);
}

TEST_F(CourseWindow, OtherDocumentsGetNothingThroughThePlaceholderScheme) {
  ASSERT_TRUE(shows("HEAD HOME 1 END"));
  const std::string data = "fetch(document.baseURI + 'HTML/data.txt').then(r => r.text())";
  // The same fetch first succeeds from a course page, so its later failure comes from the document
  // asking and not from the address.
  EXPECT_EQ(page("return " + data), "page-set data");
  // Must be read while the course page is still shown, as the next document has a base of its own.
  const std::string base = page("return document.baseURI");

  // Not a page address: the document is shown as it came, and it is no page of the course.
  const std::string elsewhere = "data:text/html,<p>elsewhere</p>";
  form->htmlDoc.navigate(elsewhere);
  ASSERT_TRUE(waitFor([&] { return form->pages.curURL == elsewhere; }));
  EXPECT_TRUE(waitFor([&] { return page("return document.body.innerText") == "elsewhere"; }));
  EXPECT_EQ(errorBoxText(), "");
  EXPECT_EQ(page("return fetch('" + base + "HTML/data.txt').then(r => r.text())").rfind("error", 0),
            0u);
}

TEST_F(CourseWindow, WritingRaisesNoFurtherNotification) {
  ASSERT_TRUE(shows("HEAD HOME 1 END"));
  // Gives a late second notification time to arrive; checked at once, the count could be 1 too
  // early.
  waitFor([] { return false; }, 0.5);
  EXPECT_EQ(loadsFinished, 1);
}

TEST_F(CourseWindow, LinksMoveBetweenPagesWhateverTheirLeadIn) {
  ASSERT_TRUE(shows("HEAD HOME 1 END"));
  page("document.getElementById('next').click()");
  ASSERT_TRUE(shows("HEAD LESSON ONE 9 END")) << shownText();
  EXPECT_EQ(form->pages.curURL, "about:blank?page:lesson1");
  // QWERT is as long as page: and takes its place, leaving lesson1 as the name after it.
  form->htmlDoc.navigate("about:blank?QWERTlesson1");
  // The text is the same before and after this navigation, so the address has to be awaited first;
  // otherwise shows would pass on the old page.
  ASSERT_TRUE(waitFor([&] { return form->pages.curURL == "about:blank?QWERTlesson1"; }));
  EXPECT_TRUE(shows("HEAD LESSON ONE 9 END"));
  // Home, the clicked link and the QWERT address make three.
  EXPECT_EQ(loadsFinished, 3);
}

TEST_F(CourseWindow, TextsArriveAsWrittenWhateverTheyHold) {
  form->htmlDoc.navigate("about:blank?page:tricky");
  EXPECT_TRUE(waitFor([&] {
    // Quotes, backslash, backtick, ${x} and the line separator U+2028 could each end or alter a
    // script literal if the text were passed on unescaped.
    return page("return document.getElementById('body').textContent") ==
           "' \" \\ ` ${x} \xe2\x80\xa8 caf\xc3\xa9 ab";
  })) << page("return document.getElementById('body').textContent");
  // Inside a script element this text would end the script early.
  EXPECT_EQ(page("return document.getElementById('body').dataset.tag"), "</script>");
}

TEST_F(CourseWindow, FailureInsideThePageEndsTheAssemblyWithAnErrorBox) {
  // Without a script to wait for, the page's own script runs before the end fragment is written.
  course.write("HTML/head.html", "<html><body>");
  form->htmlDoc.navigate("about:blank?page:throwing");
  ASSERT_TRUE(waitFor([] { return !errorBoxText().empty(); }));
  EXPECT_NE(errorBoxText().find("refused"), std::string::npos) << errorBoxText();
  // The failure came from the body, so the end fragment must not follow it.
  EXPECT_EQ(page("return document.getElementById('end') == null"), "true");
}

TEST_F(CourseWindow, MissingBodyKeepsTheHeadShowsTheErrorAndCarriesOn) {
  ASSERT_TRUE(shows("HEAD HOME 1 END"));
  form->htmlDoc.navigate("about:blank?page:lesson9");
  ASSERT_TRUE(waitFor([] { return !errorBoxText().empty(); }));
  EXPECT_NE(errorBoxText().find("File not found: HTML/lesson9.html"), std::string::npos);
  EXPECT_EQ(errorBoxTitle(), "gui_tests");
  EXPECT_TRUE(
      waitFor([&] { return page("return document.getElementById('head') != null") == "true"; }));
  // Asked after the head has been seen, so the missing end is not just a document that is still
  // empty.
  EXPECT_EQ(page("return document.getElementById('end') == null"), "true");
  screenshot("window-error.png");
  closeErrorBoxes();

  // An ordinary page straight afterwards shows that the failure does not linger in the form.
  form->htmlDoc.navigate("about:blank?page:lesson1");
  EXPECT_TRUE(shows("HEAD LESSON ONE 9 END"));
}

TEST_F(CourseWindow, ViewFillsTheWindowAtEverySizeWithNoTabs) {
  ASSERT_TRUE(shows("HEAD HOME 1 END"));
  // The child is measured, not the window, so a title bar does not count.
  GtkWidget* client = gtk_window_get_child(form->window());
  EXPECT_FALSE(gtk_notebook_get_show_tabs(GTK_NOTEBOOK(form->Pages)));
  EXPECT_FALSE(gtk_widget_get_mapped(form->TabSheet1));
  EXPECT_FALSE(gtk_widget_get_visible(form->Label2));
  EXPECT_FALSE(gtk_widget_get_visible(form->btnRefresh));
  EXPECT_EQ(gtk_widget_get_width(client), 723);
  EXPECT_EQ(gtk_widget_get_height(client), 567);
  // The first size is the one already there; the others go below and above it.
  for (const auto& [width, height] : {std::pair{723, 567}, {400, 300}, {1000, 800}}) {
    gtk_window_set_default_size(form->window(), width, height);
    // A resize takes effect later, so the width is awaited before the view is compared.
    EXPECT_TRUE(waitFor([&] { return gtk_widget_get_width(client) == width; }, 5)) << width;
    EXPECT_EQ(gtk_widget_get_width(form->htmlDoc.widget()), gtk_widget_get_width(client));
    EXPECT_EQ(gtk_widget_get_height(form->htmlDoc.widget()), gtk_widget_get_height(client));
    // Asks the page itself, for example 400x300, so the engine must have laid out at the new size
    // and not just the widget.
    EXPECT_EQ(page("return window.innerWidth + 'x' + window.innerHeight"),
              std::to_string(width) + "x" + std::to_string(height));
  }
}

}  // namespace

