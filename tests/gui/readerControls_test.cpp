/*
 * Drives the course window with real key presses, mouse clicks and page scripts, and checks what
 * the reader then sees. Most tests share a fixture that writes a second lesson and waits for the
 * home page, so they begin on a finished page. From there they move with open, send input with
 * xdotool, and poll with shows or waitFor, because input and loads take effect later, while the
 * main loop runs. The context menu test stands apart: it builds a menu by hand and needs no
 * window.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>
#include <webkit/webkit.h>

#include <vector>

#include "../../view/contextMenu.h"
#include "CourseWindow.h"
#include "GuiHarness.h"

namespace {

class ReaderControls : public CourseWindow {
 protected:
  ReaderControls() {
    // The three spellings of apple give the find bar something to count, and the link with target
    // _blank is what the new window test clicks. The text is repeated in the strings passed to
    // shows, so a change here must be made there too.
    course.write("HTML/lesson2.html",
                 "<p id=\"body\">LESSON TWO apple Apple APPLE</p>"
                 "<a id=\"blank\" href=\"about:blank?page:lesson1\" target=\"_blank\">new</a>");
    // EXPECT, since ASSERT returns from the function it stands in and does not compile in a
    // constructor.
    EXPECT_TRUE(shows("HEAD HOME 1 END"));
  }
  // Navigates as a link would and waits for the page.
  void open(const std::string& address, const std::string& text) {
    // The address is pasted between single quotes, so it must hold no quote or backslash.
    page("location.href = '" + address + "'");
    // A failed ASSERT here leaves this helper, not the test that called it.
    ASSERT_TRUE(shows(text)) << address << ": " << shownText();
  }
  // One document, one copy of its body, whatever the road to it.
  int bodies() { return std::stoi(page("return document.querySelectorAll('#body').length")); }
};

TEST_F(ReaderControls, TraceLineFollowsOneNavigation) {
  std::vector<std::string> steps;
  // Connected after the home page has come up, so its own trace lines are not among the steps.
  g_signal_connect(form->Label2, "notify::label",
                   G_CALLBACK(+[](GtkLabel* label, GParamSpec*, std::vector<std::string>* seen) {
                     // Pushed as a std::string, a copy that outlasts the label's next change.
                     seen->push_back(gtk_label_get_label(label));
                   }),
                   &steps);
  page("document.getElementById('next').click()");
  ASSERT_TRUE(shows("HEAD LESSON ONE 9 END"));
  // Comparing the whole list also catches a second navigation, which would add entries to these
  // three.
  EXPECT_EQ(steps, (std::vector<std::string>{"b.navigate", "about:blank?page:lesson1 nav.complete",
                                             "u:page:lesson1\rabout:blank?page:lesson1"}));
}

TEST_F(ReaderControls, RefreshKeysShowTheFilesAsTheyAreNow) {
  open("about:blank?page:lesson1", "HEAD LESSON ONE 9 END");
  course.write("HTML/lesson1.html", "<p id=\"body\">CHANGED</p>");
  xdotool("key F5");
  EXPECT_TRUE(shows("HEAD CHANGED END")) << shownText();
  // A different fragment changes this time, so the second refresh must read the end file again and
  // still keep the changed body.
  course.write("HTML/end.html", "<p id=\"end\">NEW END</p>");
  xdotool("key ctrl+r");
  EXPECT_TRUE(shows("HEAD CHANGED NEW END")) << shownText();
  EXPECT_EQ(form->pages.curURL, "about:blank?page:lesson1");
}

TEST_F(ReaderControls, BackAndForwardShowEachPageOnceAssembledAgain) {
  open("about:blank?page:lesson1", "HEAD LESSON ONE 9 END");
  open("about:blank?page:lesson2", "HEAD LESSON TWO apple Apple APPLE new END");
  // Changed while lesson 2 is on show: AGAIN can appear only if going back reads the file anew
  // instead of bringing back the old document.
  course.write("HTML/lesson1.html", "<p id=\"body\">LESSON ONE AGAIN</p>");

  struct Step {
    const char* input;
    const char* shown;
  };
  // The steps build on each other and must stay in this order. The history is home, lesson 1,
  // lesson 2, and the walk from lesson 2 goes to lesson 1, home, lesson 1, lesson 2. Buttons 8 and
  // 9 are the mouse's back and forward buttons under X.
  for (const Step& step :
       {Step{"key alt+Left", "HEAD LESSON ONE AGAIN END"}, Step{"click 8", "HEAD HOME 1 END"},
        Step{"key alt+Right", "HEAD LESSON ONE AGAIN END"},
        Step{"click 9", "HEAD LESSON TWO apple Apple APPLE new END"}}) {
    // Read before the input goes out, so that a quick load is still counted as new.
    const int loadsBefore = loadsFinished;
    xdotool(step.input);
    EXPECT_TRUE(shows(step.shown)) << step.input << ": " << shownText();
    EXPECT_EQ(bodies(), 1) << step.input;
    EXPECT_EQ(loadsFinished, loadsBefore + 1) << step.input;
  }
}

TEST_F(ReaderControls, FindBarCountsMatchesAndClosesWithEscape) {
  open("about:blank?page:lesson2", "HEAD LESSON TWO apple Apple APPLE new END");
  auto* bar = GTK_SEARCH_BAR(form->findBar.widget());
  EXPECT_FALSE(gtk_search_bar_get_search_mode(bar));
  xdotool("key ctrl+f");
  ASSERT_TRUE(waitFor(
      [&] {
        // There may be no focused widget at all, hence the null check before asking for its
        // ancestors.
        GtkWidget* focus = gtk_window_get_focus(form->window());
        return focus && gtk_widget_is_ancestor(focus, GTK_WIDGET(bar));
      },
      5));
  // The bar slides open; what is typed meanwhile does not reach its entry yet.
  GtkWidget* revealer = gtk_widget_get_first_child(GTK_WIDGET(bar));
  ASSERT_TRUE(GTK_IS_REVEALER(revealer));
  // This turns true when the slide has ended, whereas the revealer's reveal-child property flips
  // as soon as it begins.
  ASSERT_TRUE(waitFor([&] { return gtk_revealer_get_child_revealed(GTK_REVEALER(revealer)); }, 5));
  // The bar has a row of its own: the page begins below it.
  graphene_rect_t barBounds;
  graphene_rect_t viewBounds;
  // Both bounds are taken relative to the window, which makes their y values comparable.
  ASSERT_TRUE(gtk_widget_compute_bounds(GTK_WIDGET(bar), GTK_WIDGET(form->window()), &barBounds));
  ASSERT_TRUE(
      gtk_widget_compute_bounds(form->htmlDoc.widget(), GTK_WIDGET(form->window()), &viewBounds));
  EXPECT_GE(viewBounds.origin.y, barBounds.origin.y + barBounds.size.height);

  // Every match is painted, not the current one alone, which shows as the selection.
  xdotool("type apple");
  // apple, Apple and APPLE make three, so the search must ignore case.
  EXPECT_TRUE(waitFor([] { return labelShown("3 matches"); }, 5));
  EXPECT_GT(screenshotPixelsOfColour("find-matches.png", "yellow"), 0);

  // Moving between the matches keeps their count.
  xdotool("key Return key shift+Return key F3 key shift+F3");
  // A condition that never holds makes this a half-second pause with the main loop running.
  // Waiting for the label instead would succeed at once, since it already reads 3 matches before
  // the keys are handled.
  waitFor([] { return false; }, 0.5);
  EXPECT_TRUE(labelShown("3 matches"));
  xdotool("type zzz");
  EXPECT_TRUE(waitFor([] { return labelShown("No matches"); }, 5));
  xdotool("key Escape");
  EXPECT_TRUE(waitFor([&] { return !gtk_search_bar_get_search_mode(bar); }, 5));
  // Closed, the page fills the window again.
  GtkWidget* client = gtk_window_get_child(form->window());
  EXPECT_TRUE(waitFor(
      [&] {
        return gtk_widget_get_height(form->htmlDoc.widget()) == gtk_widget_get_height(client);
      },
      5));
  EXPECT_EQ(gtk_widget_get_width(form->htmlDoc.widget()), gtk_widget_get_width(client));

  // Escape closes it from its buttons too.
  xdotool("key ctrl+f");
  ASSERT_TRUE(waitFor([&] { return gtk_revealer_get_child_revealed(GTK_REVEALER(revealer)); }, 5));
  xdotool("key Tab key Escape");
  EXPECT_TRUE(waitFor([&] { return !gtk_search_bar_get_search_mode(bar); }, 5));
}

TEST_F(ReaderControls, ZoomKeysAndCtrlWheelChangeTheZoomLevel) {
  xdotool("key ctrl+plus");
  // Zoom starts at 1. The bounds of 1.05 and 0.95 leave the exact size of a step open.
  EXPECT_TRUE(waitFor([&] { return form->htmlDoc.zoomLevel() > 1.05; }, 5));
  // The first press undoes the step up, the second goes below 1.
  xdotool("key ctrl+minus key ctrl+minus");
  EXPECT_TRUE(waitFor([&] { return form->htmlDoc.zoomLevel() < 0.95; }, 5));
  xdotool("key ctrl+0");
  // An exact 1 also gives the wheel a known start: the next check must pass 1.05 by the wheel
  // alone.
  EXPECT_TRUE(waitFor([&] { return form->htmlDoc.zoomLevel() == 1; }, 5));
  // Under X, button 4 is one notch of the wheel upwards.
  xdotool("keydown ctrl click 4 keyup ctrl");
  EXPECT_TRUE(waitFor([&] { return form->htmlDoc.zoomLevel() > 1.05; }, 5));
}

TEST_F(ReaderControls, NewWindowRequestsShowTheirPageInThisView) {
  open("about:blank?page:lesson2", "HEAD LESSON TWO apple Apple APPLE new END");
  page("document.getElementById('blank').click()");
  EXPECT_TRUE(shows("HEAD LESSON ONE 9 END")) << shownText();
  // The other road to a new window, by script. It asks for a different page than the link did, so
  // text left from before cannot pass.
  page("window.open('about:blank?page:lesson2')");
  EXPECT_TRUE(shows("HEAD LESSON TWO apple Apple APPLE new END")) << shownText();
}

TEST_F(ReaderControls, PrintKeyOpensThePrintDialog) {
  // The dialog runs its own loop until closed, so it is closed from a timer.
  bool sawDialog = false;
  g_timeout_add(500, G_SOURCE_FUNC(+[](bool* saw) -> gboolean {
                  GListModel* toplevels = gtk_window_get_toplevels();
                  for (guint i = 0; i < g_list_model_get_n_items(toplevels); ++i) {
                    // g_list_model_get_item hands over a reference, which the unref at the end of
                    // each round gives back.
                    auto* window = static_cast<GtkWidget*>(g_list_model_get_item(toplevels, i));
                    if (GTK_IS_PRINT_UNIX_DIALOG(window)) {
                      *saw = true;
                      gtk_dialog_response(GTK_DIALOG(window), GTK_RESPONSE_CANCEL);
                    }
                    g_object_unref(window);
                  }
                  // The timer repeats until it has met the dialog, however late that opens, and
                  // then removes itself.
                  return *saw ? G_SOURCE_REMOVE : G_SOURCE_CONTINUE;
                }),
                &sawDialog);
  xdotool("key ctrl+p");
  EXPECT_TRUE(waitFor([&] { return sawDialog; }, 10));
}

TEST(ContextMenu, DropsWhatCannotWorkHereAndRefreshesOnReload) {
  WebKitContextMenu* menu = webkit_context_menu_new();
  for (const auto action :
       {WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK, WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK_IN_NEW_WINDOW,
        WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_LINK_TO_DISK, WEBKIT_CONTEXT_MENU_ACTION_COPY,
        WEBKIT_CONTEXT_MENU_ACTION_RELOAD, WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_IMAGE_TO_DISK,
        WEBKIT_CONTEXT_MENU_ACTION_INSPECT_ELEMENT}) {
    webkit_context_menu_append(menu, webkit_context_menu_item_new_from_stock_action(action));
  }
  GSimpleAction* refresh = g_simple_action_new("refresh", nullptr);
  // Seven items go in and three come out: both downloads, the new window and the inspector are
  // dropped, and reload gives way to an item bound to the refresh action.
  adaptContextMenu(menu, G_ACTION(refresh));

  std::vector<WebKitContextMenuAction> left;
  for (guint i = 0; i < webkit_context_menu_get_n_items(menu); ++i) {
    // An item made from an action of the program reports CUSTOM here, not a stock action.
    left.push_back(webkit_context_menu_item_get_stock_action(
        webkit_context_menu_get_item_at_position(menu, i)));
  }
  EXPECT_EQ(left, (std::vector<WebKitContextMenuAction>{WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK,
                                                        WEBKIT_CONTEXT_MENU_ACTION_COPY,
                                                        WEBKIT_CONTEXT_MENU_ACTION_CUSTOM}));
  EXPECT_EQ(webkit_context_menu_item_get_gaction(webkit_context_menu_get_item_at_position(menu, 2)),
            G_ACTION(refresh));
  g_object_unref(refresh);
  g_object_unref(menu);
}

}  // namespace

TEST_F(ReaderControls, F6BringsTheFocusBackToThePageAndMovesItBetweenPageAndBar) {
  // The counter lives in this document, so the test must not navigate before reading it.
  page(
      "window.escapes = 0; addEventListener('keydown', e => { if (e.key == 'Escape') ++escapes; "
      "})");
  const auto focusedId = [&] { return page("return document.activeElement.id"); };
  const auto inBar = [&] {
    GtkWidget* focus = gtk_window_get_focus(form->window());
    return focus && gtk_widget_is_ancestor(focus, form->findBar.widget());
  };
  // Past the page's one link, the focus leaves the page.
  xdotool("key Tab");
  ASSERT_TRUE(waitFor([&] { return focusedId() == "next"; }, 5));
  xdotool("key Tab");
  // An active element without an id gives an empty text, which also counts as having left the
  // link.
  ASSERT_TRUE(waitFor([&] { return focusedId() != "next"; }, 5));
  xdotool("key F6 key Tab");
  EXPECT_TRUE(waitFor([&] { return focusedId() == "next"; }, 5)) << focusedId();
  // The page's own keys stay the page's.
  xdotool("key Escape");
  // Exactly 1: the key must reach the page, and must not reach it twice.
  EXPECT_TRUE(waitFor([&] { return page("return escapes") == "1"; }, 5));

  xdotool("key ctrl+f");
  ASSERT_TRUE(waitFor(inBar, 5));
  xdotool("key F6");
  EXPECT_TRUE(waitFor([&] { return gtk_widget_has_focus(form->htmlDoc.widget()); }, 5));
  xdotool("key shift+F6");
  EXPECT_TRUE(waitFor(inBar, 5));
  xdotool("key F6");
  EXPECT_TRUE(waitFor([&] { return gtk_widget_has_focus(form->htmlDoc.widget()); }, 5));
  // Unlike Escape, F6 moves the focus and leaves the bar open.
  EXPECT_TRUE(form->findBar.isOpen());
}
