/*
 * Puts the course window in front of pages that loop, raise dialogs without end or navigate
 * without end, and checks that the reader can still get away from them. The HungPages fixture
 * writes the trap pages and walks from the home page to lesson one, so that Back from a trap has a
 * known page to return to. A test then calls enter() to fall into one trap and sends real keys
 * through xdotool. The last test instead starts the program as a child process and checks that its
 * whole process tree goes away on SIGTERM.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "../TempFolder.h"
#include "CourseWindow.h"
#include "GuiHarness.h"

namespace {

// The loop starts 300 ms after the script runs, which leaves the page time to load and show its
// text before it stops answering.
const std::string kLoops =
    "<p id=\"body\">LOOPING</p><script>setTimeout(function(){for(;;){}}, 300)</script>";
// Both the search for the dialog and the keys sent to it with xdotoolTo go by this title.
constexpr const char* kDialogTitle = "Message from the page";

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Looks through the toplevel windows for a visible one with the dialog's title, and gives null
// when there is none.
GtkWindow* shownScriptDialog() {
  GtkWindow* found = nullptr;
  GListModel* toplevels = gtk_window_get_toplevels();
  for (guint i = 0; i < g_list_model_get_n_items(toplevels) && !found; ++i) {
    auto* window = static_cast<GtkWindow*>(g_list_model_get_item(toplevels, i));
    // A window may have no title, and a std::string must not be compared with a null pointer, so
    // the title is tested first.
    if (gtk_widget_get_visible(GTK_WIDGET(window)) && gtk_window_get_title(window) &&
        gtk_window_get_title(window) == std::string(kDialogTitle)) {
      found = window;
    }
    // The list hands out a new reference for each item, which is dropped for the window found as
    // well. The pointer returned is therefore borrowed, and callers look the dialog up again
    // instead of keeping it.
    g_object_unref(window);
  }
  return found;
}

// A dialog is on the screen, ready for keys.
bool dialogShown() {
  if (!waitFor(
          [] {
            return shownScriptDialog() && gtk_widget_get_mapped(GTK_WIDGET(shownScriptDialog()));
          },
          10)) {
    return false;
  }
  // The condition never holds, so this is a plain pause of 0.3 s: a mapped window may not have the
  // keyboard focus yet.
  waitFor([] { return false; }, 0.3);
  return true;
}

// Each trap a page can set, after the reader has come to it from lesson one.
class HungPages : public CourseWindow {
 protected:
  // Leaves the history as home, then lesson one. The checks are EXPECT_TRUE because the ASSERT
  // macros return from the function, which a constructor does not allow.
  HungPages() {
    course.write("HTML/loops.html", kLoops);
    course.write("HTML/busy.html", kBusy);
    course.write("HTML/alerts.html",
                 "<p id=\"body\">ALERTS</p><script>setTimeout(function(){"
                 "for (let i = 1; i <= 20; i++) alert('alert ' + i);"
                 "document.getElementById('body').textContent = 'AFTER';}, 0)</script>");
    course.write("HTML/alertsForEver.html",
                 "<p id=\"body\">NAG</p><script>setTimeout(function(){for(;;) alert('again');}, 0)"
                 "</script>");
    course.write("HTML/reloads.html",
                 "<p id=\"body\">RELOADS</p><script>location.reload()</script>");
    course.write("HTML/opens.html",
                 "<p id=\"body\">OPENS</p><script>"
                 "setInterval(function(){window.open('about:blank?page:opens')}, 10)</script>");
    EXPECT_TRUE(shows("HEAD HOME 1 END"));
    page("location.href = 'about:blank?page:lesson1'");
    EXPECT_TRUE(shows("HEAD LESSON ONE 9 END"));
  }
  // Busy for six seconds, then answering again.
  static constexpr const char* kBusy =
      "<p id=\"body\">BUSY</p><script>setTimeout(function(){"
      "const end = Date.now() + 6000; while (Date.now() < end) {} }, 300)</script>";
  // The page is shown; those that loop are given time to start.
  void enter(const std::string& name) {
    page("location.href = 'about:blank?page:" + name + "'");
    // curURL is the program's own record, so it can be read while the page's script hangs. A
    // failure here ends only enter(), and the calling test goes on.
    ASSERT_TRUE(waitFor([&] { return form->pages.curURL == "about:blank?page:" + name; }, 10));
    // Longer than the 300 ms before the loops start, so a looping page has been hanging for about
    // 0.7 s when this returns.
    waitFor([] { return false; }, 1);
  }
  // The focus may rest on a widget inside the area, so a descendant counts as well as the area
  // itself.
  bool focusIn(GtkWidget* area) {
    return waitFor(
        [&] {
          GtkWidget* focus = gtk_window_get_focus(form->window());
          return focus && (focus == area || gtk_widget_is_ancestor(focus, area));
        },
        5);
  }
  // Used only to compare pointers: a changed item shows that Back has moved even where both pages
  // have the same text.
  WebKitBackForwardListItem* historyItem() {
    return webkit_back_forward_list_get_current_item(
        webkit_web_view_get_back_forward_list(WEBKIT_WEB_VIEW(form->htmlDoc.widget())));
  }
};

TEST_F(HungPages, RefreshShowsTheMendedPageAndBackThePageBefore) {
  struct Case {
    const char* input;
    const char* mended;
    const char* shown;
  };
  for (const Case& c :
       {Case{"key F5", "<p id=\"body\">MENDED</p>", "HEAD MENDED END"},
        Case{"key ctrl+r", "<p id=\"body\">MENDED AGAIN</p>", "HEAD MENDED AGAIN END"},
        Case{"key alt+Left", nullptr, "HEAD LESSON ONE 9 END"}}) {
    // Written anew in each round, since the round before left the mended page in its place.
    course.write("HTML/loops.html", kLoops);
    enter("loops");
    // Changed only once the page hangs, so the mended text can come from nothing but a fresh
    // assembly.
    if (c.mended) course.write("HTML/loops.html", c.mended);
    const auto start = std::chrono::steady_clock::now();
    xdotool(c.input);
    EXPECT_TRUE(shows(c.shown)) << c.input << ": " << shownText();
    std::printf("%s on a hung page: shown after %.2f s\n", c.input, secondsSince(start));
    if (!c.mended) break;
    // Puts lesson one behind the next trap in the history, which is where Back must land in the
    // third case.
    page("location.href = 'about:blank?page:lesson1'");
    ASSERT_TRUE(shows("HEAD LESSON ONE 9 END"));
  }
  EXPECT_EQ(errorBoxText(), "");
}

// The bar takes the focus from the page, which takes no keys while it hangs, and gives it back.
TEST_F(HungPages, TheBarTellsOfTheHungPageAndStopGoesBack) {
  for (const char* stop : {"click", "key alt+s"}) {
    enter("loops");
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(waitFor([&] { return form->hangBar.isShown(); }, 15)) << stop;
    // The clock starts when enter() returns, 1 s after the address changed, and the loop began 0.3
    // s into that second. A bar seen 3 s later is thus reported as 3.70 s.
    std::printf("bar shown %.2f s after the page had started looping\n", secondsSince(start) + 0.7);
    EXPECT_TRUE(labelShown("This page is not responding"));
    EXPECT_TRUE(focusIn(form->hangBar.widget())) << stop;
    if (stop == "click"s) {
      ASSERT_TRUE(clickButton("_Stop"));
    } else {
      xdotool(stop);
    }
    EXPECT_TRUE(shows("HEAD LESSON ONE 9 END")) << stop << ": " << shownText();
    EXPECT_FALSE(form->hangBar.isShown()) << stop;
    EXPECT_TRUE(focusIn(form->htmlDoc.widget())) << stop;
  }
}

TEST_F(HungPages, WaitHidesTheBarUntilThePageAnswersAndHangsAgain) {
  enter("busy");
  ASSERT_TRUE(waitFor([&] { return form->hangBar.isShown(); }, 15));
  ASSERT_TRUE(clickButton("_Wait"));
  EXPECT_TRUE(waitFor([&] { return !form->hangBar.isShown(); }, 5));
  // This wait is expected to run out: the bar must stay hidden for the whole second.
  EXPECT_FALSE(waitFor([&] { return form->hangBar.isShown(); }, 1)) << "waiting hides it";
  ASSERT_TRUE(shows("HEAD BUSY END")) << shownText();
  // The delay of 100 ms lets this call to page() return before the new loop blocks the page.
  page("setTimeout(function(){for(;;){}}, 100)");
  EXPECT_TRUE(waitFor([&] { return form->hangBar.isShown(); }, 15));
  xdotool("key alt+Left");
  EXPECT_TRUE(shows("HEAD LESSON ONE 9 END")) << shownText();
  EXPECT_FALSE(form->hangBar.isShown());
}

TEST_F(HungPages, TheBarGoesByItselfWhenThePageAnswersAgain) {
  enter("busy");
  ASSERT_TRUE(waitFor([&] { return form->hangBar.isShown(); }, 15));
  // Nothing is pressed here. About 5.3 s of the page's six busy seconds are left after enter(),
  // well within the limit.
  EXPECT_TRUE(waitFor([&] { return !form->hangBar.isShown(); }, 15));
  EXPECT_TRUE(shows("HEAD BUSY END"));
}
TEST_F(HungPages, FromTheThirdAlertThePageCanBeStoppedShowingThem) {
  enter("alerts");
  std::vector<bool> offered;
  for (int dialog = 1; dialog <= 3; ++dialog) {
    ASSERT_TRUE(dialogShown()) << dialog;
    const bool offers = labelShown("Don't let this page show more dialogs");
    offered.push_back(offers);
    EXPECT_TRUE(labelShown("alert " + std::to_string(dialog)));
    // Dialogs one and two are closed with Return alone. The third takes up the offer first, so
    // alerts 4 to 20 must not appear and the script runs on to write AFTER.
    xdotoolTo(kDialogTitle, offers ? "key alt+d Return" : "key Return");
    waitFor([] { return shownScriptDialog() == nullptr; }, 5);
  }
  EXPECT_EQ(offered, (std::vector<bool>{false, false, true}));
  EXPECT_TRUE(shows("HEAD AFTER END")) << shownText();
  EXPECT_EQ(shownScriptDialog(), nullptr);
  // The next document may show dialogs again.
  page("location.href = 'about:blank?page:alerts'");
  EXPECT_TRUE(waitFor([] { return shownScriptDialog() != nullptr; }, 10));
}

TEST_F(HungPages, BackAndRefreshCloseADialogThatComesBackForEver) {
  struct Case {
    const char* input;
    const char* shown;
  };
  for (const Case& c :
       {Case{"key alt+Left", "HEAD LESSON ONE 9 END"}, Case{"key F5", "HEAD MENDED END"}}) {
    course.write("HTML/alertsForEver.html",
                 "<p id=\"body\">NAG</p><script>setTimeout(function(){for(;;) alert('again');}, 0)"
                 "</script>");
    enter("alertsForEver");
    ASSERT_TRUE(dialogShown());
    // Written while the dialog is still up, so that F5 has a page without alerts to show; Back
    // does not read it.
    course.write("HTML/alertsForEver.html", "<p id=\"body\">MENDED</p>");
    xdotoolTo(kDialogTitle, c.input);
    EXPECT_TRUE(shows(c.shown)) << c.input << ": " << shownText();
    EXPECT_EQ(shownScriptDialog(), nullptr) << c.input;
  }
}

TEST_F(HungPages, PagesThatNavigateInALoopStillLetBackThrough) {
  for (const std::string name : {"reloads", "opens"}) {
    std::vector<std::string> steps;
    // The label holds only its latest text, so each change is collected in steps as it happens.
    const gulong traced = g_signal_connect(
        form->Label2, "notify::label",
        G_CALLBACK(+[](GtkLabel* label, GParamSpec*, std::vector<std::string>* seen) {
          seen->push_back(gtk_label_get_label(label));
        }),
        &steps);
    const int loadsBefore = loadsFinished;
    enter(name);
    const int loads = loadsFinished - loadsBefore;
    // The page "opens" tries every 10 ms, which is up to about 100 times in the second enter()
    // waits, yet fewer than ten loads may come of it.
    EXPECT_LT(loads, 10) << name << ": the flood is held back";
    const auto tries = std::count(steps.begin(), steps.end(), "b.navigate");
    EXPECT_GT(tries, loads) << name << ": held-back navigations are still traced";
    // The handler writes to steps, which ends with this round while the label lives on, so it must
    // be disconnected first.
    g_signal_handler_disconnect(form->Label2, traced);
    // A window opened is a page of its own in the history: each Back goes one page further.
    for (int back = 0; back <= loads && shownText() != "HEAD LESSON ONE 9 END"; ++back) {
      WebKitBackForwardListItem* before = historyItem();
      xdotool("key alt+Left");
      EXPECT_TRUE(waitFor([&] { return historyItem() != before; }, 10)) << name;
      waitFor([] { return false; }, 0.3);
    }
    EXPECT_TRUE(shows("HEAD LESSON ONE 9 END")) << name << ": " << shownText();
  }
}

// The program itself, on a course whose home page loops: its processes end with it.
TEST(HungProgram, EndsEveryProcessItStartedWhenTerminated) {
  TempFolder course;
  course.write("HTML/head.html", "<!DOCTYPE html><html><body>");
  course.write("HTML/homepage.html", kLoops);
  course.write("HTML/end.html", "</body></html>");
  const char* argv[] = {VASTREL_PROGRAM, course.path().c_str(), nullptr};
  GPid pid = 0;
  // Without G_SPAWN_DO_NOT_REAP_CHILD, GLib would reap the child itself and waitpid below could
  // not get its exit status.
  ASSERT_TRUE(g_spawn_async("/", const_cast<char**>(argv), nullptr, G_SPAWN_DO_NOT_REAP_CHILD,
                            nullptr, nullptr, &pid, nullptr));
  std::vector<pid_t> started;
  ASSERT_TRUE(waitFor(
      [&] {
        started = descendantsOf(pid);
        return std::any_of(started.begin(), started.end(), [](pid_t p) {
          std::ifstream comm("/proc/" + std::to_string(p) + "/comm");
          std::string name;
          // The kernel cuts names in comm to 15 characters, hence the missing end. A process that
          // has gone meanwhile has no file to read and does not match.
          return std::getline(comm, name) && name.rfind("WebKitWebProces", 0) == 0;
        });
      },
      20));
  // The page loads and starts its loop.
  waitFor([] { return false; }, 2);
  // Taken again because more processes may have started since, and before the signal because
  // orphans get another parent and could no longer be found from pid.
  started = descendantsOf(pid);
  const auto start = std::chrono::steady_clock::now();
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  g_spawn_close_pid(pid);
  // The program has to handle SIGTERM and exit with 0; being killed by the signal fails the check.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  // waitpid covers only the program itself. Its descendants may outlast it briefly, so they are
  // polled for up to 5 s.
  const bool allEnded =
      waitFor([&] { return std::all_of(started.begin(), started.end(), processEnded); }, 5);
  std::printf("%zu processes of the program, all ended %.2f s after SIGTERM\n", started.size(),
              secondsSince(start));
  EXPECT_TRUE(allEnded);
}

}  // namespace
