#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "crawl.h"
#include "pageTerms.h"
#include "snippet.h"

struct SearchResult {
  std::string title;
  std::string name;
  std::string address;
  std::vector<SnippetPart> snippet;
};

// The text of the pages a crawl reached, searchable by words. Immutable once built, so that the
// window can search one while a worker builds the next.
class SearchIndex {
 public:
  // Takes over what previous made of a page whose content the crawl reused.
  SearchIndex(CourseCrawl crawl, const SearchIndex* previous = nullptr);

  // The best results first, at most limit of them. Every word of the query must occur; the last
  // one may also begin a word, as it is being typed, unless the query ends after it.
  std::vector<SearchResult> search(std::string_view query, size_t limit) const;

  const CourseCrawl& crawl() const { return crawl_; }
  size_t textBytes() const;

 private:
  struct Page {
    std::shared_ptr<const PageTerms> terms;
    std::string title;
    std::vector<std::string> titleWords;  // folded
  };

  CourseCrawl crawl_;
  std::vector<Page> pages_;
};
