#include "PagePresentation.h"

#include <glib.h>

#include <exception>
#include <utility>

#include "courseAddress.h"
#include "pageSet.h"
#include "readFile.h"

PagePresentation::PagePresentation(HtmlView& view, TraceLine setTrace)
    : view_(view), setTrace_(std::move(setTrace)) {}

void PagePresentation::writeHTML(std::string text) { Doc->writeln(std::move(text)); }

void PagePresentation::htmlDocDocumentComplete(const std::string& URL) {
  // Any other address, a course file or a data: address, is shown as it came: nothing is written
  // into it. It is traced all the same, so that the trace line always ends with the load that
  // completed, and kept, so that refresh reloads it.
  const bool page = isPageAddress(URL);
  Doc = page ? view_.document() : nullptr;
  curURL = URL;
  const std::string part = pagePart(URL);
  setTrace_("u:" + part + "\r" + URL);
  if (page) writePage(part);
}

void PagePresentation::htmlDocWriteAhead(const std::string& URL,
                                         std::shared_ptr<HtmlDocument> ahead) {
  if (!isPageAddress(URL)) return;
  // The page is written into ahead as it would be into its document; Doc goes on meaning the
  // document shown.
  const std::shared_ptr<HtmlDocument> shown = std::exchange(Doc, std::move(ahead));
  try {
    writePage(pagePart(URL));
  } catch (const std::exception&) {
    // Told when the document completes and the page is written for it.
  }
  Doc = shown;
}

void PagePresentation::writePage(const std::string& part) {
  writeHTML(fillPlaceholder(readPageSetFile(pageSet::kHeadFile), courseAddressOf(workingFolder())));
  const PageTarget target = pageTarget(part);
  // A long body goes into the page as it is read.
  Doc->writelnFrom(openPageSetFile(target.bodyFile));
  writeHTML(readPageSetFile(pageSet::kEndFile));
  Doc->setBodyBorderStyle("none");
  Doc->close();
  if (!target.fragment.empty()) Doc->scrollToElement(target.fragment);
}

void PagePresentation::htmlDocBeforeNavigate2(const std::string&) { setTrace_("b.navigate"); }

void PagePresentation::htmlDocNavigateComplete2(const std::string& URL) {
  setTrace_(URL + " nav.complete");
}

void PagePresentation::btnRefreshClick() {
  setTrace_("");
  view_.navigate(curURL);
}
