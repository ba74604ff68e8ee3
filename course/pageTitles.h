#pragma once

#include <string>
#include <vector>

#include "crawl.h"

struct PageTitle {
  std::string text;
  bool inText = false;  // false when no heading gives one and it is the page's name
};

// For each page of the crawl, in its order: its first h1, or its first heading when it has none.
// A heading that opens most of the course's pages, as a site's banner does ("Django
// documentation"), is the course's and not the page's: the page's next one is its title. So is a
// heading that is all a link to another page, which names that page.
std::vector<PageTitle> pageTitlesOf(const CourseCrawl& crawl);
