#pragma once

#include <string>
#include <vector>

#include "crawl.h"

// What the course's other pages call a page, by the text of their links to it. A page set may
// give a page no heading fit for a title ("1. Overview"); the links that lead to it still name it
// ("ATTACH DATABASE").
struct LinkNames {
  std::vector<std::string> page;     // folded words of the text that most often leads to the page
  std::vector<std::string> section;  // the same, of links to one of its sections
};

// For each page of the crawl, in its order. A text names a page when at least half of the links
// with that text lead to it; a text that only spells the page's file name says nothing.
std::vector<LinkNames> linkNamesOf(const CourseCrawl& crawl);
