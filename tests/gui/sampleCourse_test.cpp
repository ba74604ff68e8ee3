#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <set>
#include <sstream>
#include <vector>

#include "../../shell/Unit1.h"
#include "GuiHarness.h"

namespace {

// Once the page is complete, styled and has all its images: its links, one a line.
constexpr const char* kLinksOfCompletePage = R"JS(
  const ready = !document.visited && document.readyState == 'complete' &&
      document.querySelector('footer') && document.styleSheets.length > 0 &&
      [...document.images].every(i => i.complete && i.naturalWidth > 0);
  return ready ? [...document.links].map(a => a.href).join('\n') : '';
)JS";

// Every page of the bundled course is reachable and shows completely, without an error.
TEST(SampleCourse, EveryLinkShowsACompletePage) {
  ASSERT_EQ(chdir(SOURCE_DIR), 0);
  TForm1 form;
  gtk_window_present(form.window());
  const auto linksOf = [&](const std::string& address) {
    std::string links;
    waitFor([&] {
      links = form.pages.curURL == address ? evaluate(form.htmlDoc, kLinksOfCompletePage) : "";
      return !links.empty() && links.rfind("error", 0) != 0;
    });
    return links;
  };

  std::set<std::string> seen{"about:blank"};
  std::vector<std::string> toVisit{"about:blank"};
  while (!toVisit.empty()) {
    const std::string address = toVisit.back();
    toVisit.pop_back();
    // A document left by an earlier load carries a mark; a new load brings a fresh one.
    evaluate(form.htmlDoc, "document.visited = true");
    form.htmlDoc.navigate(address);
    std::istringstream links(linksOf(address));
    EXPECT_EQ(errorBoxText(), "") << address;
    for (std::string link; std::getline(links, link);) {
      if (seen.insert(link).second) toVisit.push_back(link);
    }
  }
  EXPECT_EQ(seen, (std::set<std::string>{"about:blank", "about:blank?page:lesson1",
                                         "about:blank?page:lesson2"}));
  // The page is drawn, not only built.
  EXPECT_GT(screenshot("sample-course.png"), 0.01);
}

}  // namespace
