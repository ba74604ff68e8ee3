#pragma once

#include <ctime>
#include <map>
#include <memory>
#include <stop_token>
#include <string>
#include <vector>

#include "pageContent.h"

// A file's size and modification time when it was read: a file whose stamp differs has changed.
struct FileStamp {
  long long size = -1;
  timespec modified{};
  bool operator==(const FileStamp& other) const {
    return size == other.size && modified.tv_sec == other.modified.tv_sec &&
           modified.tv_nsec == other.modified.tv_nsec;
  }
};

// A page link found in a file of the page set.
struct PageLink {
  std::string address;  // as written
  int line;
};

// A page the links reach, read with readPageSetFile.
struct CoursePage {
  std::string name;      // the body file's name in HTML, without ".html": "homepage", "lesson1"
  std::string address;   // the address that opens it, without a section
  std::string bodyFile;  // "HTML/lesson1.html"
  FileStamp stamp;
  std::shared_ptr<const PageContent> content;
  std::vector<PageLink> links;  // the page links in the body, in order
};

// A page a link leads to that cannot be read: missing, outside HTML, not a file.
struct UnreadPage {
  std::string address;
  std::string bodyFile;
  std::string error;
};

struct CourseCrawl {
  std::vector<PageLink> headLinks;
  std::vector<PageLink> endLinks;
  std::vector<CoursePage> pages;  // in the order the crawl reached them, the home page first
  std::vector<UnreadPage> unread;
};

// Pages read before, by body file: reused as they are while their file's stamp is unchanged.
using KnownPages = std::map<std::string, const CoursePage*>;
KnownPages knownPagesOf(const CourseCrawl& crawl);

// Follows the page links of the course in the working folder from the home page, breadth first:
// the head's links, then the body's, then the end's. Each body file counts once. Stops early,
// with what it has, when stop is requested. Pages are parsed as reading says.
CourseCrawl crawlCourse(const KnownPages& known = {}, std::stop_token stop = {},
                        PageReading reading = PageReading::TextAndLinks);
