#include "pageTitles.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace {

// Shared by fewer pages, a heading may be a title that some pages have alike ("Exercises").
constexpr size_t kFewestSharing = 3;

// Whether the heading is all one link to another page of the course: it names that page, as a
// banner over every page of a part does ("SQLite C Interface" over each function's own heading).
// Only a page of the course counts: a script's link may open a section of this one.
bool namesAnotherPage(const CoursePage& page, const TextRange& heading) {
  const std::vector<LinkText>& links = page.content->linkTexts;
  // Links come in the order of their text, and never nest.
  const auto after =
      std::upper_bound(links.begin(), links.end(), heading.begin,
                       [](size_t at, const LinkText& link) { return at < link.text.begin; });
  if (after == links.begin()) return false;
  const LinkText& link = *std::prev(after);
  const std::string& href = page.content->links[link.link].href;
  return link.text.end >= heading.end && isPageAddress(href) && leadsElsewhere(href, page.bodyFile);
}

// The headings that may be the title, best first: the h1s, then every heading.
std::vector<std::string_view> titleCandidates(const CoursePage& page) {
  const PageContent& content = *page.content;
  std::vector<std::string_view> candidates;
  const auto add = [&](const TextRange& heading) {
    if (!namesAnotherPage(page, heading)) candidates.push_back(content.textOf(heading));
  };
  for (size_t h1 : content.h1s) add(content.headings[h1]);
  for (const TextRange& heading : content.headings) add(heading);
  return candidates;
}

std::unordered_set<std::string_view> headingsOfMostPages(const CourseCrawl& crawl) {
  std::unordered_map<std::string_view, size_t> pagesWith;
  for (const CoursePage& page : crawl.pages) {
    std::unordered_set<std::string_view> headings;
    for (const TextRange& heading : page.content->headings) {
      headings.insert(page.content->textOf(heading));
    }
    for (std::string_view heading : headings) ++pagesWith[heading];
  }
  std::unordered_set<std::string_view> shared;
  for (const auto& [heading, pages] : pagesWith) {
    if (pages >= kFewestSharing && 2 * pages > crawl.pages.size()) shared.insert(heading);
  }
  return shared;
}

}  // namespace

std::vector<PageTitle> pageTitlesOf(const CourseCrawl& crawl, const std::vector<LinkNames>& names) {
  const std::unordered_set<std::string_view> shared = headingsOfMostPages(crawl);
  std::vector<PageTitle> titles;
  titles.reserve(crawl.pages.size());
  for (const CoursePage& page : crawl.pages) {
    const std::vector<std::string_view> candidates = titleCandidates(page);
    std::string_view title = candidates.empty() ? std::string_view() : candidates.front();
    for (std::string_view candidate : candidates) {
      if (!candidate.empty() && !shared.contains(candidate)) {
        title = candidate;
        break;
      }
    }
    titles.push_back(title.empty() ? PageTitle{page.name, TitleSource::FileName}
                                   : PageTitle{std::string(title), TitleSource::Heading});
  }
  std::unordered_map<std::string, size_t> pagesTitled;
  for (const PageTitle& title : titles) {
    if (title.source == TitleSource::Heading) ++pagesTitled[title.text];
  }
  // The home page's heading names the course, which is what it is about.
  for (size_t p = 1; p < titles.size(); ++p) {
    const std::string& named = names[p].page.text;
    if (titles[p].source == TitleSource::Heading && !named.empty() &&
        pagesTitled[titles[p].text] >= kFewestSharing) {
      titles[p] = PageTitle{named, TitleSource::Links};
    }
  }
  return titles;
}
