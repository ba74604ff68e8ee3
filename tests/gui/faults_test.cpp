#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <signal.h>

#include <string>

#include "CourseWindow.h"
#include "GuiHarness.h"

namespace {

class Faults : public CourseWindow {
 protected:
  Faults() { EXPECT_TRUE(shows("HEAD HOME 1 END")); }
};

TEST_F(Faults, KilledWebProcessShowsTheCurrentPageAgain) {
  page("location.href = 'about:blank?page:lesson1'");
  ASSERT_TRUE(shows("HEAD LESSON ONE 9 END"));
  course.write("HTML/lesson1.html", "<p id=\"body\">ASSEMBLED AFRESH</p>");
  for (int kill = 0; kill < 2; ++kill) {
    const auto processes = descendants("WebKitWebProces");
    ASSERT_FALSE(processes.empty());
    for (const pid_t pid : processes) ::kill(pid, SIGKILL);
    EXPECT_TRUE(waitFor([&] { return shownText() == "HEAD ASSEMBLED AFRESH END"; }, 5))
        << shownText();
  }
  EXPECT_EQ(errorBoxText(), "");
  EXPECT_EQ(form->pages.curURL, "about:blank?page:lesson1");
}

// A page that leads the view to the web by itself goes nowhere, and nothing is asked of the web.
TEST_F(Faults, WebAddressesAreNeverAsked) {
  // A server the page points at, which must never be asked.
  GSocketService* server = g_socket_service_new();
  const guint16 port =
      g_socket_listener_add_any_inet_port(G_SOCKET_LISTENER(server), nullptr, nullptr);
  int connections = 0;
  g_signal_connect(server, "incoming",
                   G_CALLBACK(+[](GSocketService*, GSocketConnection*, GObject*, int* count) {
                     ++*count;
                     return FALSE;
                   }),
                   &connections);
  const std::string local = "http://127.0.0.1:" + std::to_string(port) + "/lesson";
  for (const std::string& address : {local, "https://example.invalid/x"s}) {
    page("location.href = '" + address + "'");
    form->htmlDoc.navigate(address);
    waitFor([] { return false; }, 0.5);
    EXPECT_EQ(form->pages.curURL, "about:blank") << address;
    EXPECT_EQ(shownText(), "HEAD HOME 1 END") << address;
    EXPECT_EQ(errorBoxText(), "") << address;
  }
  EXPECT_EQ(connections, 0);
  g_socket_service_stop(server);
  g_object_unref(server);
}

TEST_F(Faults, FileAddressesReadNothingOutside) {
  course.write("outside.html", "<p id='secret'>SECRET</p>");
  const std::string address = "file://" + course.path() + "/outside.html";
  page("location.href = '" + address + "'");
  form->htmlDoc.navigate(address);
  waitFor([] { return false; }, 0.5);
  EXPECT_EQ(form->pages.curURL, "about:blank");
  EXPECT_EQ(shownText(), "HEAD HOME 1 END");
  EXPECT_EQ(errorBoxText(), "");
}

}  // namespace
