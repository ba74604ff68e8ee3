#pragma once

#include <string>
#include <vector>

#include "crawl.h"

// What the course's other pages call a page, by the text of their links to it. A page set may
// give a page no heading fit for a title ("1. Overview"); the links that lead to it still name it
// ("ATTACH DATABASE").
struct LinkName {
  std::string text;                // as the first link with it shows it
  std::vector<std::string> words;  // folded; none when no text names the page
};

struct LinkNames {
  LinkName page;     // the text that most often leads to the page
  LinkName section;  // the same, of links to one of its sections
  // Every word of every link to the page or its sections from another page, folded: how the rest
  // of the course speaks of it, in its own words.
  std::vector<std::string> incomingWords;
};

// For each page of the crawl, in its order. A text names a page when at least half of the links
// with that text lead to it; a text that only spells the page's file name says nothing.
std::vector<LinkNames> linkNamesOf(const CourseCrawl& crawl);
