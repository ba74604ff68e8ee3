#include "pageTitles.h"

#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace {

// Shared by fewer pages, a heading may be a title that some pages have alike ("Exercises").
constexpr size_t kFewestSharing = 3;

// The headings that may be the title, best first: the h1s, then every heading.
std::vector<std::string_view> titleCandidates(const PageContent& content) {
  std::vector<std::string_view> candidates;
  for (size_t h1 : content.h1s) candidates.push_back(content.textOf(content.headings[h1]));
  for (const TextRange& heading : content.headings) {
    candidates.push_back(content.textOf(heading));
  }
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

std::vector<PageTitle> pageTitlesOf(const CourseCrawl& crawl) {
  const std::unordered_set<std::string_view> shared = headingsOfMostPages(crawl);
  std::vector<PageTitle> titles;
  titles.reserve(crawl.pages.size());
  for (const CoursePage& page : crawl.pages) {
    const std::vector<std::string_view> candidates = titleCandidates(*page.content);
    std::string_view title = candidates.empty() ? std::string_view() : candidates.front();
    for (std::string_view candidate : candidates) {
      if (!candidate.empty() && !shared.contains(candidate)) {
        title = candidate;
        break;
      }
    }
    titles.push_back(title.empty() ? PageTitle{page.name, false}
                                   : PageTitle{std::string(title), true});
  }
  return titles;
}
