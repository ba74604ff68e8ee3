// Switches between the pages of a small course many times in one run, each switch a navigation
// of the program's own (a page's script clicking that fast would be held back as a flood), checks
// every page, and reports the resident memory of the whole process tree
// (window, web and network processes) after a warm-up and at the end.
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "../shell/Unit1.h"
#include "../tests/TempFolder.h"
#include "../tests/gui/GuiHarness.h"
#include "../view/rendering.h"

namespace {

constexpr int kPages = 4;

void writeCourse(const TempFolder& course) {
  course.write("HTML/head.html",
               "<!DOCTYPE html><html><head><base href=\"$prgmURL\">"
               "<link rel=\"stylesheet\" href=\"HTML/style.css\"></head><body>");
  course.write("HTML/style.css", "body { font-family: sans-serif; }");
  course.write("HTML/end.html", "<p id=\"end\">end</p></body></html>");
  course.write("HTML/homepage.html", "<a id=\"next\" href=\"about:blank?page:p0\">start</a>");
  for (int i = 0; i < kPages; ++i) {
    std::string body = "<h1 id=\"page\">p" + std::to_string(i) + "</h1>";
    for (int line = 0; line < 50; ++line) body += "<p>Some text of the lesson, line by line.</p>";
    body +=
        "<a id=\"next\" href=\"about:blank?page:p" + std::to_string((i + 1) % kPages) + "\">n</a>";
    course.write("HTML/p" + std::to_string(i) + ".html", body);
  }
}

// The page's name once its document is complete, or "".
std::string shownPage(TForm1& form) {
  return evaluate(form.htmlDoc,
                  "const h = document.getElementById('page');"
                  "return document.readyState == 'complete' && document.getElementById('end') && h"
                  " ? h.textContent : ''");
}

}  // namespace

int main(int argc, char** argv) {
  const int switches = argc > 1 ? std::atoi(argv[1]) : 10000;
  const int warmUp = switches / 10;
  g_set_application_name("soak");
  chooseRenderers();
  gtk_init();
  TempFolder course;
  writeCourse(course);
  TForm1 form;
  gtk_window_present(form.window());
  waitFor(
      [&] { return evaluate(form.htmlDoc, "return !!document.getElementById('end')") == "true"; });

  std::map<std::string, long> warmByCommand;
  long warmResident = 0;
  int wrong = 0;
  for (int i = 0; i < switches; ++i) {
    const std::string expected = "p" + std::to_string(i % kPages);
    form.htmlDoc.navigate("about:blank?page:" + expected);
    if (!waitFor([&] { return shownPage(form) == expected; }, 10)) {
      ++wrong;
      std::fprintf(stderr, "switch %d: expected %s, shown '%s'\n", i, expected.c_str(),
                   shownPage(form).c_str());
    }
    if (i + 1 == warmUp) {
      warmByCommand = treeResidentKiBByCommand();
      warmResident = treeResidentKiB();
    }
  }
  const long endResident = treeResidentKiB();
  for (const auto& [command, kib] : treeResidentKiBByCommand()) {
    std::printf("  %-16s %8ld KiB after the warm-up, %8ld KiB at the end\n", command.c_str(),
                warmByCommand[command], kib);
  }
  const double growth = 100.0 * (endResident - warmResident) / warmResident;
  std::printf("switches: %d, wrong pages: %d\n", switches, wrong);
  std::printf(
      "resident memory of the process tree: %ld KiB after %d switches, %ld KiB at the end"
      " (%+.2f %%)\n",
      warmResident, warmUp, endResident, growth);
  const bool held = wrong == 0 && growth < 5.0;
  std::printf("%s\n", held ? "held" : "NOT HELD (every page right, growth under 5 %)");
  return held ? 0 : 1;
}
