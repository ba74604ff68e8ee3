/*
 * Checks the ways to open a course: the folder chooser behind Ctrl+O, the test a chosen folder
 * must pass, and the program's command line. The OpenCourse fixture swaps the window's
 * launchCourse for one that only notes the folder, so no second program starts. The last test does
 * start the program, and learns which course it shows from the address a click sends to the
 * recorded desktop.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <signal.h>

#include <string>
#include <vector>

#include "../TempFolder.h"
#include "CourseWindow.h"
#include "GuiHarness.h"
#include "desktopRecorder.h"

namespace {

// Gives the visible file chooser among the toplevel windows, or null. The reference taken from the
// list is dropped, so the pointer is borrowed and must not be used once the chooser has closed.
GtkFileChooser* shownChooser() {
  GtkFileChooser* found = nullptr;
  GListModel* toplevels = gtk_window_get_toplevels();
  for (guint i = 0; i < g_list_model_get_n_items(toplevels) && !found; ++i) {
    auto* window = static_cast<GtkWidget*>(g_list_model_get_item(toplevels, i));
    if (GTK_IS_FILE_CHOOSER(window) && gtk_widget_get_visible(window)) {
      found = GTK_FILE_CHOOSER(window);
    }
    g_object_unref(window);
  }
  return found;
}

class OpenCourse : public CourseWindow {
 protected:
  OpenCourse() {
    form->launchCourse = [this](const std::string& folder) { launched.push_back(folder); };
    EXPECT_TRUE(shows("HEAD HOME 1 END"));
  }
  std::vector<std::string> launched;
};

TEST_F(OpenCourse, CtrlOShowsAFolderChooserThatCancelsToNothing) {
  xdotool("key ctrl+o");
  ASSERT_TRUE(waitFor([] { return shownChooser() != nullptr; }, 10));
  GtkFileChooser* chooser = shownChooser();
  EXPECT_EQ(gtk_file_chooser_get_action(chooser), GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER);
  EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(chooser)), "Open Course");
  // Closed while it still reads the folder, the chooser would report that as an error.
  waitFor([] { return false; }, 1);
  xdotool("key Escape");
  EXPECT_TRUE(waitFor([] { return shownChooser() == nullptr; }, 5));
  EXPECT_EQ(launched, std::vector<std::string>{});
  EXPECT_EQ(errorBoxText(), "");
}

TEST_F(OpenCourse, ACourseChosenOpensInAWindowOfItsOwnAndAnyOtherFolderSaysWhyNot) {
  TempFolder other;
  // An empty head file is enough for the folder to count as a course.
  other.write("HTML/head.html", "");
  TempFolder empty;
  course.enter();
  // The HTML folder is chosen, but the course folder above it is what must be launched.
  openChosenCourse(form->window(), other.path() + "/HTML", form->launchCourse);
  EXPECT_EQ(launched, std::vector<std::string>{other.path()});
  EXPECT_EQ(errorBoxText(), "");

  openChosenCourse(form->window(), empty.path(), form->launchCourse);
  // Still the one launch from before: the refused folder adds none.
  EXPECT_EQ(launched.size(), 1u);
  EXPECT_EQ(errorBoxText(),
            "Cannot open " + empty.path() + ": not a course: there is no HTML/head.htmlOK");
  EXPECT_EQ(shownText(), "HEAD HOME 1 END");
}

// The program started from elsewhere with a course: its home page leads the desktop to an address
// that says which course it is.
TEST(StartWithCourse, EveryFormOfTheCourseOpensIt) {
  TempFolder course;
  course.write("HTML/head.html", "<!DOCTYPE html><html><body>");
  // The link is 3000 pixels high, so a click need not be aimed at a small target.
  course.write(
      "HTML/homepage.html",
      "<a href=\"https://example.org/shown\" style=\"display:block;height:3000px\">GO</a>");
  course.write("HTML/end.html", "</body></html>");
  for (const std::string& given :
       {course.path(), course.path() + "/HTML", course.path() + "/HTML/homepage.html"}) {
    // Otherwise the address received in the round before would pass for this one's.
    clearDesktopReceived();
    const char* argv[] = {VASTREL_PROGRAM, given.c_str(), nullptr};
    GPid pid = 0;
    ASSERT_TRUE(g_spawn_async("/", const_cast<char**>(argv), nullptr, G_SPAWN_DO_NOT_REAP_CHILD,
                              nullptr, nullptr, &pid, nullptr));
    // The page is shown once a click on it reaches the desktop.
    EXPECT_TRUE(waitFor(
        [] {
          // The window may not be up at the first click, so the click is repeated, each time with
          // half a second for the address to arrive.
          xdotool("click 1");
          return waitFor([] { return !desktopReceived().empty(); }, 0.5);
        },
        20))
        << given;
    // More than one click may have got through, so only the first address is checked.
    EXPECT_EQ(desktopReceived().at(0), "https://example.org/shown");
    kill(pid, SIGTERM);
    int status = 0;
    // Waits until this program has ended, so that the next round's clicks cannot land in its
    // window.
    waitpid(pid, &status, 0);
    g_spawn_close_pid(pid);
  }
}

}  // namespace
