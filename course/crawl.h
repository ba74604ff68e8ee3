#pragma once

#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "../pages/PageTextStream.h"
#include "../pages/pageSet.h"
#include "pageContent.h"
#include "parallel.h"

// A file's size and modification time when it was read: a file whose stamp differs has changed.
struct FileStamp {
  long long size = -1;
  timespec modified{};
  bool operator==(const FileStamp& other) const {
    return size == other.size && modified.tv_sec == other.modified.tv_sec &&
           modified.tv_nsec == other.modified.tv_nsec;
  }
};

// A page link found in a file of the page set, by its place among the file's content's links.
struct PageLink {
  size_t link;  // in PageContent::links
  // Set by the crawl that follows it: its "#" is part of a file name, as the page set has a file
  // of the whole name.
  bool namesWholeFile = false;
};

// A page link's address as the engine reads it (linkAddressOf).
std::string addressOf(const PageContent& content, const PageLink& link);
// Where a page link the crawl followed leads: its body file, and the element to bring into view.
PageTarget targetOf(const PageContent& content, const PageLink& link);

// Whether a link of the page with this body file leads to another page: a section of the page does
// not, anything outside the course does.
bool leadsElsewhere(std::string_view href, const std::string& bodyFile);

// A page the links reach, read as readPageSetFile reads it.
struct CoursePage {
  std::string name;      // the body file's name in HTML, without ".html": "homepage", "lesson1"
  std::string address;   // the address that opens it, without a section
  std::string bodyFile;  // "HTML/lesson1.html"
  FileStamp stamp;
  std::shared_ptr<const PageContent> content;
  std::vector<PageLink> links;       // the page links in the body, in order
  std::optional<NotUtf8At> notUtf8;  // where its bytes first fail to be UTF-8, if they do
};

// The head or the end, which every page shows.
struct SharedFragment {
  std::string file;  // "HTML/head.html"
  std::string text;  // as read; "" when it cannot be read, which the viewer reports itself
  // Parsed as the viewer writes it: the head with its first $prgmURL filled in.
  std::shared_ptr<const PageContent> content;
  std::vector<PageLink> links;
  std::optional<NotUtf8At> notUtf8;
};

// A page a link leads to that cannot be read: missing, outside HTML, not a file.
struct UnreadPage {
  std::string address;
  std::string bodyFile;
  std::string error;
};

struct CourseCrawl {
  SharedFragment head;
  SharedFragment end;
  std::vector<CoursePage> pages;  // in the order the crawl reached them, the home page first
  std::vector<UnreadPage> unread;
};

// Pages read before, by body file: reused as they are while their file's stamp is unchanged.
using KnownPages = std::map<std::string, const CoursePage*>;
KnownPages knownPagesOf(const CourseCrawl& crawl);

// Follows the page links of the course in the working folder from the home page, breadth first:
// the head's links, then the body's, then the end's. Each file is read once, each body file
// counts once, and each file name is resolved once. Stops early, with what it has, when stop is
// requested. Pages are parsed as reading says, at most threads of them side by side.
CourseCrawl crawlCourse(const KnownPages& known = {}, std::stop_token stop = {},
                        PageReading reading = PageReading::TextAndLinks,
                        size_t threads = indexThreads());
