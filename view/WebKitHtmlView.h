#pragma once

#include <functional>
#include <memory>
#include <string>

#include "HtmlView.h"

typedef struct _GtkWidget GtkWidget;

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

  // Runs a function body in the page and hands over its result as text, or the error.
  using Evaluated = std::function<void(const std::string& result, const std::string& error)>;
  void evaluate(const std::string& functionBody, Evaluated done);

  struct Engine;

 private:
  std::shared_ptr<Engine> engine_;
};
