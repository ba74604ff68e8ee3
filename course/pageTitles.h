#pragma once

#include <string>
#include <vector>

#include "crawl.h"
#include "linkNames.h"

// Where a page's title comes from: its file's name, one of its headings, or what the links to it
// call it.
enum class TitleSource { FileName, Heading, Links };

struct PageTitle {
  std::string text;
  TitleSource source = TitleSource::FileName;
};

// For each page of the crawl, in its order: its first h1, or its first heading when it has none.
// A heading that opens most of the course's pages, as a site's banner does ("Django
// documentation"), is the course's and not the page's: the page's next one is its title. So is a
// heading that is all a link to another page, which names that page. A heading that several pages
// have ("1. Overview") tells them apart less than what the links to each call it ("ATTACH"), where
// they call it something; but the home page's names the course. With no heading, the title is the
// page's name.
std::vector<PageTitle> pageTitlesOf(const CourseCrawl& crawl, const std::vector<LinkNames>& names);
