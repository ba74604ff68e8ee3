/*
 * Writes a small course into a temporary folder, opens the program's window on the screen and
 * gives each test a live page to question. The pages are on disk before the form is made. Tests
 * then poll the page's text through shows, or run their own script through page. At the end the
 * form goes first, so that files written while it closes are caught by the checks after it.
 */
#pragma once

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <memory>
#include <string>
#include <vector>

#include "../../shell/Unit1.h"
#include "../TempFolder.h"
#include "GuiHarness.h"
#include "desktopRecorder.h"

using namespace std::string_literals;

// A page set small enough to read in the test, with a stylesheet and a script reached through the
// placeholder, the script written the Windows way.
inline void writeCourse(const TempFolder& course) {
  course.write("HTML/head.html",
               "<!DOCTYPE html><html><head><base href=\"$prgmURL\">\r\n"
               "<link rel=\"stylesheet\" href=\"HTML/style.css\">\r\n"
               "<script src=\"HTML\\script.js\"></script>\r\n"
               "</head><body><p id=\"head\">HEAD</p>\n");
  course.write("HTML/style.css", "#head { color: rgb(1, 2, 3); }\n");
  course.write("HTML/script.js", "document.documentElement.dataset.scripted = 'yes';\n");
  course.write("HTML/homepage.html",
               "<p id=\"body\">HOME</p><a id=\"next\" href=\"about:blank?page:lesson1\">1</a>");
  course.write(
      "HTML/lesson1.html",
      "<p id=\"body\">LESSON ONE</p><a id=\"missing\" href=\"about:blank?page:lesson9\">9</a>");
  course.write("HTML/end.html", "<p id=\"end\">END</p></body></html>");
  // The s literal carries its length, so the NUL between a and b does not cut the text short.
  course.write(
      "HTML/tricky.html",
      "<p id=\"body\" data-tag=\"</script>\">' \" \\ ` ${x} \xe2\x80\xa8 caf\xc3\xa9 a\0b</p>"s);
  course.write("HTML/throwing.html",
               "<script>document.writeln = () => { throw new Error('refused'); };</script>");
  course.write("HTML/data.txt", "page-set data");
  course.write("outside.txt", "outside");
}

class CourseWindow : public testing::Test {
 protected:
  CourseWindow() {
    writeCourse(course);
    form = std::make_unique<TForm1>();
    // The handler counts through a pointer to loadsFinished, and only finished loads, not the
    // earlier stages of one.
    g_signal_connect(form->htmlDoc.widget(), "load-changed",
                     G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, int* finished) {
                       if (event == WEBKIT_LOAD_FINISHED) ++*finished;
                     }),
                     &loadsFinished);
    gtk_window_present(form->window());
  }
  ~CourseWindow() override {
    closeErrorBoxes();
    // The program writes nothing: not in the reader's home, not in the course, also as it ends.
    form.reset();
    // Taking the files also removes them, so one test's leftovers do not fail the next.
    EXPECT_EQ(takeFilesLeftInHome(), std::vector<std::string>{});
    EXPECT_EQ(course.filesNotWritten(), std::vector<std::string>{});
  }

  std::string page(const std::string& functionBody) {
    return evaluate(form->htmlDoc, functionBody);
  }
  // The page's main text once its document is complete.
  std::string shownText() {
    // Runs of white space become one space, so the home page reads "HEAD HOME 1 END". Until the
    // end marker is there the answer is empty.
    return page(
        "return document.readyState == 'complete' && document.getElementById('end') ?"
        " document.body.innerText.replace(/\\s+/g, ' ').trim() : ''");
  }
  bool shows(const std::string& text) {
    return waitFor([&] { return shownText() == text; });
  }

  // Declared before form, so that the folder is destroyed after it.
  TempFolder course;
  std::unique_ptr<TForm1> form;
  int loadsFinished = 0;
};
