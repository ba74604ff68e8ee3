#pragma once

#include <functional>
#include <memory>
#include <string>

#include "HtmlView.h"

// Builds every page the view shows from the page set, keeps the trace line of the view's
// navigation steps, and refreshes the page. Needs no window:
// it talks to the view through HtmlView and to the trace line through a setter.
class PagePresentation {
 public:
  using TraceLine = std::function<void(const std::string&)>;

  PagePresentation(HtmlView& view, TraceLine setTrace);

  // Assembles the page a page address names: head fragment, body file, end fragment. Throws on the
  // first failure; what was written by then stays in the open document. Other addresses are left
  // as the view shows them.
  void htmlDocDocumentComplete(const std::string& URL);
  // The view is on its way to URL: for a page address, the page is written into ahead, from the
  // files as they are now, for the view to write early. A failure is not told here.
  void htmlDocWriteAhead(const std::string& URL, std::shared_ptr<HtmlDocument> ahead);
  void htmlDocBeforeNavigate2(const std::string& URL);
  void htmlDocNavigateComplete2(const std::string& URL);
  // Rebuilds the current page from the files as they are now, by navigating to it again.
  void btnRefreshClick();

  std::shared_ptr<HtmlDocument> Doc;
  std::string curURL;

 private:
  void writeHTML(std::string text);
  // Writes the page the page part names into Doc.
  void writePage(const std::string& part);

  HtmlView& view_;
  TraceLine setTrace_;
};
