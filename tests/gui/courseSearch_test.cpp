#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../../shell/resultList.h"
#include "CourseWindow.h"
#include "GuiHarness.h"

namespace {

class CourseSearchWindow : public CourseWindow {
 protected:
  CourseSearchWindow() {
    // Two links from the home page, behind a page that links to a missing one.
    course.write("HTML/lesson1.html",
                 "<p id=\"body\">LESSON ONE</p><a href=\"about:blank?page:lesson9\">9</a>"
                 "<a href=\"about:blank?page:lesson3\">3</a>");
    course.write("HTML/lesson3.html",
                 "<h1 id=\"body\">LESSON THREE</h1><p>nebula here, N\xc3\xa9"
                 "bula there</p>");
    course.write("HTML/unlinked.html", "<p id=\"body\">nebula nobody reaches</p>");
    EXPECT_TRUE(shows("HEAD HOME 1 END"));
  }
  // Seventy pages besides the home page, linked from it in the reverse order of their numbers;
  // those of even number have the word "even". Their titles in course order.
  std::vector<std::string> writeLongCourse() {
    std::string links;
    std::vector<std::string> contents = {"homepage"};
    for (int page = 70; page >= 1; --page) {
      const std::string name = "page" + std::to_string(page);
      course.write("HTML/" + name + ".html", "<p id=\"body\">PAGE " + std::to_string(page) +
                                                 (page % 2 ? "" : " even") + "</p>");
      links += "<a href=\"about:blank?page:" + name + "\">" + name + "</a>";
      contents.push_back(name);
    }
    course.write("HTML/homepage.html", "<p id=\"body\">HOME</p>" + links);
    return contents;
  }
  bool entryFocused() {
    return waitFor(
        [&] {
          GtkWidget* focus = gtk_window_get_focus(form->window());
          return focus && gtk_widget_is_ancestor(focus, form->courseSearch.widget());
        },
        5);
  }
  // Opens the search with the keys and types the query once the entry has the focus.
  void search(const std::string& query) {
    xdotool("key ctrl+shift+f");
    ASSERT_TRUE(entryFocused());
    xdotool("type '" + query + "'");
  }
  GtkWidget* results() { return listView(form->courseSearch.widget()); }
  GtkSingleSelection* selection() {
    return GTK_SINGLE_SELECTION(gtk_list_view_get_model(GTK_LIST_VIEW(results())));
  }
  // Every result listed, on screen or not, by title.
  std::vector<std::string> titles() {
    std::vector<std::string> titles;
    GListModel* list = G_LIST_MODEL(selection());
    for (guint i = 0; i < g_list_model_get_n_items(list); ++i) {
      gpointer item = g_list_model_get_item(list, i);
      titles.push_back(ResultList::resultOf(item).title);
      g_object_unref(item);
    }
    return titles;
  }
  std::string selected() {
    gpointer item = gtk_single_selection_get_selected_item(selection());
    return item ? ResultList::resultOf(item).title : "";
  }
  // The titles the rows the list has made show, in their order.
  std::vector<std::string> rowTitles() {
    std::vector<std::string> titles;
    for (GtkWidget* row = gtk_widget_get_first_child(results()); row;
         row = gtk_widget_get_next_sibling(row)) {
      GtkWidget* shown = gtk_widget_get_first_child(row);
      GtkWidget* label = shown ? gtk_widget_get_first_child(shown) : nullptr;
      if (GTK_IS_LABEL(label)) titles.push_back(gtk_label_get_text(GTK_LABEL(label)));
    }
    return titles;
  }
  // The row the list has made for the result with this title, if it has one.
  GtkWidget* row(const std::string& title) {
    for (GtkWidget* row = gtk_widget_get_first_child(results()); row;
         row = gtk_widget_get_next_sibling(row)) {
      GtkWidget* shown = gtk_widget_get_first_child(row);
      GtkWidget* label = shown ? gtk_widget_get_first_child(shown) : nullptr;
      if (GTK_IS_LABEL(label) && title == gtk_label_get_text(GTK_LABEL(label))) return row;
    }
    return nullptr;
  }
  bool focusIsOn(const std::string& title) {
    return waitFor(
        [&] {
          GtkWidget* focus = gtk_window_get_focus(form->window());
          return focus && focus == row(title);
        },
        5);
  }
  // The row is made, laid out and within the part of the list on screen.
  bool onScreen(const std::string& title) {
    GtkWidget* scroller = gtk_widget_get_parent(results());
    GtkWidget* shown = row(title);
    graphene_rect_t bounds;
    return shown && gtk_widget_get_mapped(shown) && gtk_widget_get_height(shown) > 0 &&
           gtk_widget_compute_bounds(shown, scroller, &bounds) && bounds.origin.y >= 0 &&
           bounds.origin.y + bounds.size.height <= gtk_widget_get_height(scroller);
  }

 private:
  static GtkWidget* listView(GtkWidget* widget) {
    if (GTK_IS_LIST_VIEW(widget)) return widget;
    for (GtkWidget* child = gtk_widget_get_first_child(widget); child;
         child = gtk_widget_get_next_sibling(child)) {
      if (GtkWidget* found = listView(child)) return found;
    }
    return nullptr;
  }
};

TEST_F(CourseSearchWindow, EnterOpensTheLessonTwoLinksAwayAndFindsTheWordInIt) {
  search("nebu");
  EXPECT_FALSE(form->findBar.isOpen());
  // The index is read in a worker; the window runs on meanwhile.
  ASSERT_TRUE(waitFor([] { return labelShown("lesson3"); }, 20));
  EXPECT_FALSE(labelShown("unlinked"));
  xdotool("key Return");
  EXPECT_TRUE(
      shows("HEAD LESSON THREE nebula here, N\xc3\xa9"
            "bula there END"))
      << shownText();
  EXPECT_EQ(form->pages.curURL, "about:blank?page:lesson3");
  EXPECT_EQ(gtk_label_get_text(GTK_LABEL(form->Label2)),
            "u:page:lesson3\rabout:blank?page:lesson3"s);
  // The engine's find passes over accents as the search does.
  EXPECT_TRUE(waitFor([] { return labelShown("2 matches"); }, 10));
  EXPECT_TRUE(form->findBar.isOpen());
  EXPECT_FALSE(form->courseSearch.isOpen());
  EXPECT_EQ(errorBoxText(), "");
  xdotool("key Escape key alt+Left");
  EXPECT_TRUE(shows("HEAD HOME 1 END")) << shownText();
}

TEST_F(CourseSearchWindow, WordsApartInTheOpenedPageAreEachHighlightedAndTheFirstShown) {
  // Far down the page, and apart; the page notes its document as it was written.
  course.write("HTML/lesson3.html",
               "<h1 id=\"body\">LESSON THREE</h1><div style=\"height: 3000px\"></div>"
               "<p>the nebula, seen from here, and N\xc3\xa9"
               "bula again, are there</p>"
               "<script>addEventListener('load', () => { window.written = "
               "document.documentElement.outerHTML; });</script>");
  search("there nebu");
  ASSERT_TRUE(waitFor([] { return labelShown("lesson3"); }, 20));
  xdotool("key Return");
  ASSERT_TRUE(waitFor([&] { return form->pages.curURL == "about:blank?page:lesson3"; }, 10));
  EXPECT_TRUE(waitFor([] { return labelShown("3 matches"); }, 10));
  EXPECT_GT(std::stoi(page("return String(Math.round(scrollY))")), 1000);
  EXPECT_GT(screenshotPixelsOfColour("words-current.png", "#f57900"), 0);
  EXPECT_GT(screenshotPixelsOfColour("words-all.png", "#fce94f"), 0);
  xdotool("key Return");
  // What the page's own scripts see is what was written, selection and all.
  EXPECT_EQ(page("return String(document.documentElement.outerHTML == window.written)"), "true");
  EXPECT_EQ(page("return String(getSelection().rangeCount)"), "0");
  EXPECT_TRUE(labelShown("3 matches"));
  // Typing in the bar finds what is typed, as a phrase.
  xdotool("key ctrl+a type 'nebula again'");
  EXPECT_TRUE(waitFor([] { return labelShown("1 match"); }, 10));
}

// A program's name is found and painted whole, not as the words it is made of.
TEST_F(CourseSearchWindow, ANameJoinedByUnderscoresIsFoundAndHighlightedWhole) {
  course.write("HTML/lesson3.html",
               "<h1 id=\"body\">LESSON THREE</h1><p>row_number, not row number</p>");
  search("row_number");
  ASSERT_TRUE(waitFor([] { return labelShown("lesson3"); }, 20));
  xdotool("key Return");
  ASSERT_TRUE(waitFor([&] { return form->pages.curURL == "about:blank?page:lesson3"; }, 10));
  EXPECT_TRUE(waitFor([] { return labelShown("1 match"); }, 10));
}

// The words' other forms that the search found are painted too, and counted.
TEST_F(CourseSearchWindow, OtherFormsOfTheWordsAreHighlightedInTheOpenedPage) {
  course.write("HTML/lesson3.html",
               "<h1 id=\"body\">LESSON THREE</h1><p>Testing: two tests, and a test.</p>");
  search("testing");
  ASSERT_TRUE(waitFor([] { return labelShown("lesson3"); }, 20));
  xdotool("key Return");
  ASSERT_TRUE(waitFor([&] { return form->pages.curURL == "about:blank?page:lesson3"; }, 10));
  EXPECT_TRUE(waitFor([] { return labelShown("3 matches"); }, 10));
}

// The page's answer to the marking of the words may come after the window has gone: nothing of
// the window is touched then (the sanitizers' run of the window tests tells).
TEST_F(CourseSearchWindow, TheWindowMayCloseWhileTheOpenedResultIsBeingMarked) {
  search("nebu");
  ASSERT_TRUE(waitFor([] { return labelShown("lesson3"); }, 20));
  xdotool("key Return");
  ASSERT_TRUE(waitFor([&] { return form->findBar.isOpen(); }, 10));
  form.reset();
  waitFor([] { return false; }, 1);
}

// Found by what a link calls it, a page that has none of the words opens with no find bar, which
// could only say "No matches".
TEST_F(CourseSearchWindow, APageFoundByItsLinksNameOpensWithoutTheFindBar) {
  course.write("HTML/lesson1.html",
               "<p id=\"body\">LESSON ONE</p><a href=\"about:blank?page:lesson3\">Star Atlas</a>");
  search("star atlas");
  ASSERT_TRUE(waitFor([] { return labelShown("Linked as \u201cStar Atlas\u201d"); }, 20));
  xdotool("key Return");
  ASSERT_TRUE(waitFor([&] { return form->pages.curURL == "about:blank?page:lesson3"; }, 10));
  EXPECT_TRUE(
      shows("HEAD LESSON THREE nebula here, N\xc3\xa9"
            "bula there END"))
      << shownText();
  waitFor([] { return false; }, 1);
  EXPECT_FALSE(form->findBar.isOpen());
  EXPECT_EQ(errorBoxText(), "");
}

TEST_F(CourseSearchWindow, ArrowsChooseAResultAndEscapeCloses) {
  search("lesson");
  ASSERT_TRUE(waitFor([] { return labelShown("lesson3"); }, 20));
  // lesson3 first, whose heading has the word, then lesson1; the first Down selects the first.
  xdotool("key Down key Down key Up key Down key Return");
  EXPECT_TRUE(shows("HEAD LESSON ONE 93 END")) << shownText();
  search("x");
  xdotool("key Escape");
  EXPECT_TRUE(waitFor([&] { return !form->courseSearch.isOpen(); }, 5));
}

// The row a reader hears, the one with the focus, is the one selected: Enter opens it.
TEST_F(CourseSearchWindow, InTheListTheFocusMovesWithTheSelection) {
  search("lesson");
  ASSERT_TRUE(waitFor([] { return labelShown("lesson3"); }, 20));
  xdotool("key Down");
  // Tab goes to the rows once they are laid out, as they are long before a person presses it.
  ASSERT_TRUE(waitFor([&] { return selected() == "LESSON THREE" && onScreen("LESSON THREE"); }, 5));
  ASSERT_TRUE(entryFocused());
  struct Step {
    const char* key;
    const char* row;
  };
  for (const Step& step : {Step{"Tab", "LESSON THREE"}, Step{"Down", "lesson1"},
                           Step{"Up", "LESSON THREE"}, Step{"Down", "lesson1"}}) {
    xdotool(std::string("key ") + step.key);
    EXPECT_TRUE(focusIsOn(step.row)) << step.key;
    EXPECT_EQ(selected(), step.row) << step.key;
  }
  xdotool("key Return");
  EXPECT_TRUE(shows("HEAD LESSON ONE 93 END")) << shownText();
}

// Before a word is typed, every page of a course larger than the results of a query, in course
// order (not by name), though the list makes rows only around those in view. The last, chosen from
// the entry, is brought into view.
TEST_F(CourseSearchWindow, WithNoWordsEveryPageIsListedAndTheChosenOneOpens) {
  const std::vector<std::string> contents = writeLongCourse();
  xdotool("key ctrl+shift+f");
  ASSERT_TRUE(entryFocused());
  // The list is given its places a few each frame.
  EXPECT_TRUE(waitFor([&] { return titles() == contents; }, 20)) << titles().size();
  EXPECT_TRUE(waitFor([&] { return onScreen("homepage"); }, 5));
  EXPECT_FALSE(onScreen("page1"));
  std::string downs;
  for (size_t i = 0; i < contents.size(); ++i) downs += " Down";
  xdotool("key" + downs);
  EXPECT_TRUE(waitFor([&] { return selected() == "page1" && onScreen("page1"); }, 5)) << selected();
  EXPECT_FALSE(onScreen("homepage"));
  xdotool("key Return");
  EXPECT_TRUE(shows("HEAD PAGE 1 END")) << shownText();
}

// The list keeps its rows for the places that stay when the results change, out of view too, and
// fills them again: each shows the result at its place, as the list has them, once it has had a
// few frames for those out of view.
TEST_F(CourseSearchWindow, TheRowsOfAChangedListShowTheirNewResults) {
  const std::vector<std::string> contents = writeLongCourse();
  xdotool("key ctrl+shift+f");
  ASSERT_TRUE(entryFocused());
  ASSERT_TRUE(waitFor([&] { return titles() == contents; }, 20));
  const auto rowsShowTheResults = [&] {
    const std::vector<std::string> shown = rowTitles();
    const std::vector<std::string> results = titles();
    return !shown.empty() && shown.size() <= results.size() &&
           std::equal(shown.begin(), shown.end(), results.begin());
  };
  EXPECT_TRUE(waitFor(rowsShowTheResults, 5));
  xdotool("type even");
  ASSERT_TRUE(waitFor([&] { return titles().size() == 35; }, 5)) << titles().size();
  EXPECT_NE(titles(), std::vector<std::string>(contents.begin(), contents.begin() + 35));
  EXPECT_TRUE(waitFor(rowsShowTheResults, 5)) << rowTitles().size();
  xdotool("key BackSpace BackSpace BackSpace BackSpace");
  ASSERT_TRUE(waitFor([&] { return titles() == contents; }, 5)) << titles().size();
  EXPECT_TRUE(waitFor(rowsShowTheResults, 5)) << rowTitles().size();
}

TEST_F(CourseSearchWindow, AClickOpensTheClickedResult) {
  search("lesson");
  ASSERT_TRUE(waitFor([] { return labelShown("lesson3"); }, 20));
  xdotool("key Down");
  ASSERT_TRUE(waitFor([&] { return selected() == "LESSON THREE" && onScreen("lesson1"); }, 5));
  ASSERT_TRUE(clickWidget(row("lesson1")));
  EXPECT_TRUE(shows("HEAD LESSON ONE 93 END")) << shownText();
}

TEST_F(CourseSearchWindow, EachSearchReadsChangedPagesAgain) {
  search("nebula");
  ASSERT_TRUE(waitFor([] { return labelShown("lesson3"); }, 20));
  xdotool("key Escape");
  course.write("HTML/lesson3.html", "<h1 id=\"body\">LESSON THREE</h1><p>quasar now</p>");
  search("quasar");
  EXPECT_TRUE(waitFor([] { return labelShown("lesson3"); }, 20));
  EXPECT_FALSE(labelShown("Reading the course…"));
}

}  // namespace
