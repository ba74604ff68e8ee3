#pragma once

#include <functional>
#include <memory>
#include <string>

#include "HtmlView.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkWindow GtkWindow;

// The HTML view over WebKitGTK: the only part of the program that knows the engine.
class WebKitHtmlView final : public HtmlView {
 public:
  explicit WebKitHtmlView(HtmlViewEvents& events);
  ~WebKitHtmlView() override;
  WebKitHtmlView(const WebKitHtmlView&) = delete;
  WebKitHtmlView& operator=(const WebKitHtmlView&) = delete;

  GtkWidget* widget() const;

  void navigate(const std::string& address) override;
  std::shared_ptr<HtmlDocument> document() override;

  // The reader's controls that the engine leaves to the program.
  void goBack();
  void goForward();
  double zoomLevel() const;
  void setZoomLevel(double level);
  void print(GtkWindow* parent);
  // Finding text: matches reports the number of matches of each new search (0 when none).
  void find(const std::string& text, std::function<void(unsigned count)> matches);
  void findNext();
  void findPrevious();
  void findFinish();
  // What opens an address, or the file:// address of a course file, that the reader asked for and
  // the view does not show.
  void setDesktopOpener(std::function<void(const std::string& address)> open);
  // What the context menu's reload entry runs.
  void setRefreshCommand(std::function<void()> refresh);

  // Runs a function body in the page and hands over its result as text, or the error.
  using Evaluated = std::function<void(const std::string& result, const std::string& error)>;
  void evaluate(const std::string& functionBody, Evaluated done);

  struct Engine;

 private:
  std::shared_ptr<Engine> engine_;
};
