#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "../../pages/courseAddress.h"
#include "../../shell/ownVariables.h"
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

// Every kind of course file goes to the view or to the desktop, and neither leaves a file in the
// reader's home: the engine asks GStreamer about the types it does not know itself.
TEST_F(Links, NoKindOfCourseFileLeavesAFileInTheHome) {
  struct Case {
    std::string file;
    std::string bytes;  // the start of such a file, which is all the engine needs
    bool shown;         // by the view; else by the desktop
  };
  gsize length = 0;
  guchar* decoded = g_base64_decode(
      "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4nGP4z8AAAAMBAQDJ/"
      "pLvAAAAAElFTkSuQmCC",
      &length);
  const std::string png(reinterpret_cast<const char*>(decoded), length);
  g_free(decoded);
  for (const Case& c :
       std::vector<Case>{{"HTML/notes.txt", "PLAIN NOTES", true},
                         {"HTML/sky.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", true},
                         {"HTML/dot.png", png, true},
                         {"HTML/handout.pdf", "%PDF-1.4\n%%EOF\n", true},
                         {"HTML/tune.ogg", "OggS\0\2"s + std::string(20, '\0'), true},
                         {"HTML/clip.webm", "\x1a\x45\xdf\xa3"s + std::string(20, '\0'), true},
                         {"HTML/hand.zip", kZip, false},
                         {"HTML/essay.odt", kZip, false},
                         {"HTML/scan.tiff", "II*\0"s + std::string(20, '\0'), false},
                         {"HTML/data.bin", std::string(20, '\0'), false}}) {
    course.write(c.file, c.bytes);
    clearDesktopReceived();
    click(c.file);
    if (c.shown) {
      EXPECT_TRUE(waitFor(
          [&] { return form->pages.curURL == courseAddressOf(course.path()) + c.file; }, 10))
          << c.file << ": " << form->pages.curURL;
      xdotool("key alt+Left");
    } else {
      EXPECT_TRUE(waitFor([] { return !desktopReceived().empty(); }, 10)) << c.file;
      EXPECT_EQ(desktopReceived(), std::vector<std::string>{course.path() + "/" + c.file});
    }
    EXPECT_TRUE(shows("HEAD GO END")) << c.file << ": " << shownText();
    EXPECT_EQ(filesWrittenInHome(), std::vector<std::string>{}) << c.file;
    EXPECT_EQ(errorBoxText(), "") << c.file;
  }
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

std::vector<std::string> filesUnder(const std::string& folder) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_directory()) files.push_back(entry.path().lexically_relative(folder).string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The program itself, with a home and a runtime folder of its own: GStreamer's registry, made when
// the reader opens a file the engine does not know, goes when the program ends.
TEST(ProgramOnCourseFiles, LeavesNothingInTheHomeOrTheRuntimeFolder) {
  const TempFolder home;
  const TempFolder runtime;
  const TempFolder course;
  course.write("HTML/head.html",
               "<!DOCTYPE html><html><head><base href=\"$prgmURL\"></head><body>");
  course.write("HTML/homepage.html",
               "<a href=\"HTML/hand.zip\" style=\"display:block;height:3000px\">GO</a>");
  course.write("HTML/end.html", "</body></html>");
  course.write("HTML/hand.zip", kZip);
  const std::vector<std::string> courseFiles = filesUnder(course.path());
  // The recorder's desktop stays: its configuration and data folders are checked below.
  gchar** environment = givenEnvironment();
  environment = g_environ_setenv(environment, "HOME", home.path().c_str(), TRUE);
  environment = g_environ_setenv(environment, "XDG_RUNTIME_DIR", runtime.path().c_str(), TRUE);
  environment = g_environ_unsetenv(environment, "XDG_CACHE_HOME");
  environment = g_environ_unsetenv(environment, "XDG_STATE_HOME");
  clearDesktopReceived();
  const char* argv[] = {VASTREL_PROGRAM, course.path().c_str(), nullptr};
  GPid pid = 0;
  ASSERT_TRUE(g_spawn_async("/", const_cast<char**>(argv), environment, G_SPAWN_DO_NOT_REAP_CHILD,
                            nullptr, nullptr, &pid, nullptr));
  g_strfreev(environment);
  EXPECT_TRUE(waitFor(
      [] {
        xdotool("click 1");
        return waitFor([] { return !desktopReceived().empty(); }, 0.5);
      },
      20));
  EXPECT_EQ(desktopReceived(), std::vector<std::string>{course.path() + "/HTML/hand.zip"});
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  g_spawn_close_pid(pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(filesUnder(home.path()), std::vector<std::string>{});
  // What the engine's sandbox keeps there is its own, and so is the flag that dconf, which reads
  // the desktop's settings, shares with its other readers; both stay in a session's runtime
  // folder, which lasts until the session ends.
  const auto ours = [&runtime] {
    std::vector<std::string> files = filesUnder(runtime.path());
    std::erase_if(files, [](const std::string& file) {
      return file.starts_with(".flatpak/webkit-") || file == "dconf/user";
    });
    return files;
  };
  // The sandbox's D-Bus proxies outlive the program for a moment on a busy machine, and their
  // sockets go with them.
  waitFor([&ours] { return ours().empty(); }, 5);
  EXPECT_EQ(ours(), std::vector<std::string>{});
  EXPECT_EQ(filesWrittenInHome(), std::vector<std::string>{});
  EXPECT_EQ(filesUnder(course.path()), courseFiles);
}

}  // namespace
