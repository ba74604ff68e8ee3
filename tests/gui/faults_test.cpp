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

// The view goes where the page leads it, but reads nothing there: the document is empty, and the
// page assembly leaves it so.
TEST_F(Faults, WebAddressesAreShownAsEmptyDocuments) {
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
    ASSERT_TRUE(waitFor([&] { return form->pages.curURL == address; })) << address;
    EXPECT_EQ(page("return document.documentElement.outerHTML"),
              "<html><head></head><body></body></html>")
        << address;
    EXPECT_EQ(errorBoxText(), "") << address;
    form->htmlDoc.navigate("about:blank?page:lesson1");
    EXPECT_TRUE(shows("HEAD LESSON ONE 9 END")) << address;
  }
  EXPECT_EQ(connections, 0);
  g_socket_service_stop(server);
  g_object_unref(server);
}

TEST_F(Faults, FileAddressesReadNothingOutside) {
  course.write("outside.html", "<p id='secret'>SECRET</p>");
  const std::string address = "file://" + course.path() + "/outside.html";
  // The engine does not let a written page go to a file at all.
  page("location.href = '" + address + "'");
  waitFor([] { return false; }, 0.5);
  EXPECT_EQ(form->pages.curURL, "about:blank");
  EXPECT_EQ(shownText(), "HEAD HOME 1 END");

  // Asked by the program, the view goes there but reads nothing.
  form->htmlDoc.navigate(address);
  ASSERT_TRUE(waitFor([&] { return form->pages.curURL == address; }));
  EXPECT_EQ(page("return document.getElementById('secret') == null"), "true");
  EXPECT_EQ(page("return document.body.innerHTML"), "");
  EXPECT_EQ(errorBoxText(), "");
}

}  // namespace
