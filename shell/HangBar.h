#pragma once

typedef struct _GtkWidget GtkWidget;
class WebKitHtmlView;

// A bar over the top of the view while its page does not answer: Wait hides it until the page has
// answered and stopped again, Stop ends the page and shows the one before. It goes by itself when
// the page answers. Not a dialog: the window and its keys stay the reader's. A screen reader
// announces it as an alert when it takes the focus from the page, which cannot take keys then.
class HangBar {
 public:
  explicit HangBar(WebKitHtmlView& view);
  HangBar(const HangBar&) = delete;
  HangBar& operator=(const HangBar&) = delete;

  GtkWidget* widget() const { return bar_; }
  bool isShown() const;

 private:
  void show(bool notResponding);

  WebKitHtmlView& view_;
  GtkWidget* bar_;
  GtkWidget* wait_;
};
