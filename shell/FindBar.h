#pragma once

#include <string>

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
  // Opens with this text and finds it at once.
  void open(const std::string& text);
  void close();
  void next();
  void previous();

 private:
  void search();
  void closed();
  void showMatches(const std::string& text);

  WebKitHtmlView& view_;
  GtkWidget* bar_;
  GtkWidget* entry_;
  GtkWidget* matches_;
};
