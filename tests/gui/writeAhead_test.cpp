#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../../view/WebKitHtmlView.h"
#include "GuiHarness.h"

namespace {

constexpr char kPrefix[] = "about:blank?page:";

// Writes each page as its address names it when the document completes, and ahead of that what
// the case gives, as the page assembly would from files that changed or not in between.
class Pages final : public HtmlViewEvents {
 public:
  WebKitHtmlView* view = nullptr;
  std::map<std::string, std::string> ahead;
  std::vector<std::string> failures;

  static std::string written(const std::string& address) {
    return "<p id=\"body\">" + address.substr(sizeof kPrefix - 1) + "</p>";
  }

 private:
  void beforeNavigate(const std::string&) override {}
  void navigateComplete(const std::string&) override {}
  void documentComing(const std::string& address, std::shared_ptr<HtmlDocument> document) override {
    if (const auto text = ahead.find(address); text != ahead.end()) {
      document->writeln(text->second);
      document->close();
    }
  }
  void documentComplete(const std::string& address) override {
    if (!address.starts_with(kPrefix)) return;
    const std::shared_ptr<HtmlDocument> document = view->document();
    document->writeln(written(address));
    document->close();
  }
  void documentFailed(const std::string& message) override { failures.push_back(message); }
};

class WriteAhead : public testing::Test {
 protected:
  WriteAhead() : view(pages), window(gtk_window_new()) {
    pages.view = &view;
    gtk_window_set_default_size(GTK_WINDOW(window), 400, 300);
    gtk_window_set_child(GTK_WINDOW(window), view.widget());
    gtk_window_present(GTK_WINDOW(window));
  }
  ~WriteAhead() override {
    EXPECT_EQ(pages.failures, std::vector<std::string>{});
    view.close();
    gtk_window_destroy(GTK_WINDOW(window));
  }

  std::string shown() {
    return evaluate(view,
                    "const body = document.getElementById('body');"
                    "return document.readyState == 'complete' && body ? "
                    "document.URL + ' ' + body.textContent : '';");
  }
  // The page comes to show this, complete, and still does a while later.
  bool comesToShow(const std::string& address, const std::string& text) {
    const std::string expected = address + " " + text;
    if (!waitFor([&] { return shown() == expected; }, 10)) return false;
    waitFor([] { return false; }, 0.5);
    return shown() == expected;
  }

  Pages pages;
  WebKitHtmlView view;
  GtkWidget* window;
};

TEST_F(WriteAhead, APageShowsWhatItsCompletedDocumentWasWrittenWith) {
  struct Case {
    const char* name;
    // What goes ahead of the page "one"; none when empty.
    std::string ahead;
  };
  const Case cases[] = {
      {"the same text ahead", Pages::written("about:blank?page:one")},
      // The page's files changed after the navigation was let through: what went ahead may show
      // for a moment, as a page refreshed would.
      {"another text ahead", "<p id=\"body\">stale</p>"},
      {"nothing ahead", ""},
  };
  for (const Case& c : cases) {
    pages.ahead.clear();
    if (!c.ahead.empty()) pages.ahead["about:blank?page:one"] = c.ahead;
    view.navigate("about:blank?page:other");
    ASSERT_TRUE(comesToShow("about:blank?page:other", "other")) << c.name;
    view.navigate("about:blank?page:one");
    EXPECT_TRUE(comesToShow("about:blank?page:one", "one")) << c.name << ": " << shown();
  }
}

// The second waits for the first load to end; what went ahead of the first must not stop it.
TEST_F(WriteAhead, ANavigationRightAfterAnotherShowsItsOwnPage) {
  for (const char* page : {"one", "two"}) {
    const std::string address = kPrefix + std::string(page);
    pages.ahead[address] = Pages::written(address);
  }
  view.navigate("about:blank?page:one");
  view.navigate("about:blank?page:two");
  EXPECT_TRUE(comesToShow("about:blank?page:two", "two")) << shown();
}

}  // namespace
