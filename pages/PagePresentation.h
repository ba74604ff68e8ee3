#pragma once

#include <functional>
#include <memory>
#include <string>

#include "../view/HtmlView.h"

// Builds every page the view shows from the page set and keeps the trace line. Needs no window:
// it talks to the view through HtmlView and to the trace line through a setter.
class PagePresentation {
 public:
  using TraceLine = std::function<void(const std::string&)>;

  PagePresentation(HtmlView& view, TraceLine setTrace);

  // Assembles the page the address names: head fragment, body file, end fragment. Throws on the
  // first failure; what was written by then stays in the open document.
  void htmlDocDocumentComplete(const std::string& URL);

  std::shared_ptr<HtmlDocument> Doc;
  std::string curURL;

 private:
  void writeHTML(std::string text);

  HtmlView& view_;
  TraceLine setTrace_;
};
