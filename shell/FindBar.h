#pragma once

#include <optional>
#include <string>
#include <vector>

typedef struct _GtkWidget GtkWidget;
class WebKitHtmlView;

// A search bar in a row of its own above the view, shown only while finding: it finds as one types
// and shows the number of matches; Enter finds the next, Shift+Enter the previous, Esc closes it.
class FindBar {
 public:
  explicit FindBar(WebKitHtmlView& view);
  FindBar(const FindBar&) = delete;
  FindBar& operator=(const FindBar&) = delete;

  GtkWidget* widget() const { return bar_; }
  bool isOpen() const;
  void open();
  // Opens with a course search's query and highlights each of its words in the page, as the
  // search matched them (case and accents aside, the last word also beginning a longer one), and
  // the other forms of them the search found in the page ("tests" for "testing"). Next and
  // previous then move across the matches of all of them.
  void showWords(const std::string& query, const std::vector<std::string>& otherForms = {});
  void close();
  void next();
  void previous();

 private:
  void search();
  void closed();
  void showMatches(const std::string& text);
  void stopShowingWords();

  WebKitHtmlView& view_;
  GtkWidget* bar_;
  GtkWidget* entry_;
  GtkWidget* matches_;
  // The query whose words are highlighted, while they are.
  std::optional<std::string> shownWords_;
};
