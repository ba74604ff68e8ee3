#include "crawl.h"

#include <sys/stat.h>

#include <deque>
#include <exception>
#include <limits>
#include <set>
#include <unordered_map>

#include "../pages/courseAddress.h"
#include "../pages/linkAddress.h"
#include "../pages/pageSet.h"
#include "../pages/pageSetFiles.h"
#include "parallel.h"

namespace {

std::vector<PageLink> pageLinksOf(const PageContent& content) {
  std::vector<PageLink> links;
  for (size_t i = 0; i < content.links.size(); ++i) {
    if (isPageAddress(linkAddressOf(content.links[i].href))) links.push_back({i});
  }
  // Thousands of pages' links are kept until the crawl's end.
  links.shrink_to_fit();
  return links;
}

// The content of a fragment and its page links.
std::shared_ptr<const PageContent> parsed(std::string_view text, PageReading reading,
                                          std::vector<PageLink>& links) {
  auto content = std::make_shared<PageContent>(parsePageFragment(text, reading));
  content->links.shrink_to_fit();
  links = pageLinksOf(*content);
  return content;
}

// A file of the page set as readPageSetFile gives it, and where its bytes first fail to be UTF-8.
struct FileText {
  std::string text;
  std::optional<NotUtf8At> notUtf8;
};

FileText readWhole(const std::string& realPath, const std::string& fileName) {
  PageTextStream stream(realPath, fileName);
  std::string text = stream.next(std::numeric_limits<size_t>::max());
  return {std::move(text), stream.firstNotUtf8()};
}

FileStamp stampOf(const std::string& realPath) {
  struct stat info {};
  if (stat(realPath.c_str(), &info) != 0) return {};
  return {static_cast<long long>(info.st_size), info.st_mtim};
}

class Crawler {
 public:
  Crawler(const KnownPages& known, std::stop_token stop, PageReading reading, size_t threads)
      : known_(known), stop_(std::move(stop)), reading_(reading), threads_(threads) {}

  CourseCrawl run() {
    crawl_.head = readShared(pageSet::kHeadFile);
    crawl_.end = readShared(pageSet::kEndFile);
    bool homeNamesWholeFile = false;
    reach(std::string(pageSet::kHomeAddress), homeNamesWholeFile);
    visitQueued();
    // The head and the end are the same on every page: their links are followed once, in the
    // order a reader meets them on the home page.
    std::deque<Reached> body;
    body.swap(queue_);
    reachAll(*crawl_.head.content, crawl_.head.links);
    queue_.insert(queue_.end(), body.begin(), body.end());
    reachAll(*crawl_.end.content, crawl_.end.links);
    while (!queue_.empty() && !stop_.stop_requested()) visitQueued();
    return std::move(crawl_);
  }

 private:
  struct Reached {
    std::string address;
    std::string bodyFile;
    const PageSetFiles::Resolved* file;
  };

  struct Visit {
    CoursePage page;
    std::string error;
  };

  SharedFragment readShared(const std::string& file) {
    SharedFragment shared{file, {}, std::make_shared<const PageContent>(), {}, {}};
    const PageSetFiles::Resolved& resolved = files_.resolve(file);
    if (resolved.realPath.empty()) return shared;
    try {
      FileText read = readWhole(resolved.realPath, file);
      const bool head = file == pageSet::kHeadFile;
      shared.content =
          parsed(head ? fillPlaceholder(read.text, courseAddressOf(workingFolder())) : read.text,
                 reading_, shared.links);
      shared.text = std::move(read.text);
      shared.notUtf8 = read.notUtf8;
    } catch (const std::exception&) {
      // The viewer reports it on every page.
    }
    return shared;
  }

  // A course's pages repeat their links (a menu, an index's entries): each address as written is
  // followed once.
  void reachAll(const PageContent& content, std::vector<PageLink>& links) {
    for (PageLink& link : links) {
      const auto [followed, added] = followed_.try_emplace(content.links[link.link].href, false);
      if (added) reach(addressOf(content, link), followed->second);
      link.namesWholeFile = followed->second;
    }
  }

  // Notes whether the link's "#" is part of the file's name, and queues its page if it is new.
  void reach(const std::string& address, bool& namesWholeFile) {
    const std::string part = pagePart(address);
    namesWholeFile = false;
    const PageTarget target = pageTarget(
        part, [&](const std::string& file) { return namesWholeFile = files_.holds(file); });
    if (!seen_.insert(target.bodyFile).second) return;
    // A section is for the link that named it; the page itself opens at its top.
    const bool section = address != pageSet::kHomeAddress && target.bodyFile != bodyFileName(part);
    queue_.push_back({section ? address.substr(0, address.find('#')) : address, target.bodyFile,
                      &files_.resolve(target.bodyFile)});
  }

  // The pages queued now are read side by side, then taken in their order, which is the order
  // one page at a time would have taken.
  void visitQueued() {
    std::vector<Reached> batch(queue_.begin(), queue_.end());
    queue_.clear();
    std::vector<Visit> visits(batch.size());
    forEachInParallel(
        batch.size(), [&](size_t i) { visits[i] = read(batch[i]); }, threads_);
    for (Visit& visit : visits) {
      if (!visit.error.empty()) {
        crawl_.unread.push_back({visit.page.address, visit.page.bodyFile, visit.error});
        continue;
      }
      reachAll(*visit.page.content, visit.page.links);
      crawl_.pages.push_back(std::move(visit.page));
    }
  }

  Visit read(const Reached& reached) const {
    Visit visit{
        {pageNameOf(reached.bodyFile), reached.address, reached.bodyFile, {}, nullptr, {}, {}}, {}};
    CoursePage& page = visit.page;
    if (reached.file->realPath.empty()) {
      visit.error = reached.file->error;
      return visit;
    }
    try {
      page.stamp = stampOf(reached.file->realPath);
      const auto was = known_.find(page.bodyFile);
      if (was != known_.end() && was->second->stamp == page.stamp && page.stamp.size >= 0) {
        page.content = was->second->content;
        page.links = was->second->links;
        page.notUtf8 = was->second->notUtf8;
      } else {
        FileText file = readWhole(reached.file->realPath, page.bodyFile);
        page.content = parsed(file.text, reading_, page.links);
        page.notUtf8 = file.notUtf8;
      }
    } catch (const std::exception& error) {
      visit.error = error.what();
    }
    return visit;
  }

  const KnownPages& known_;
  std::stop_token stop_;
  PageReading reading_;
  size_t threads_;
  CourseCrawl crawl_;
  std::deque<Reached> queue_;
  std::set<std::string> seen_;
  // Whether each link's "#" is part of a file's name, by its address as written.
  std::unordered_map<std::string, bool> followed_;
  PageSetFiles files_;
};

}  // namespace

std::string addressOf(const PageContent& content, const PageLink& link) {
  return linkAddressOf(content.links[link.link].href);
}

PageTarget targetOf(const PageContent& content, const PageLink& link) {
  return pageTarget(pagePart(addressOf(content, link)),
                    [&](const std::string&) { return link.namesWholeFile; });
}

bool leadsElsewhere(std::string_view href, const std::string& bodyFile) {
  if (href.starts_with('#')) return false;
  if (!isPageAddress(href)) return true;
  const std::string part = pagePart(href);
  return bodyFileName(part.substr(0, part.find('#'))) != bodyFile;
}

KnownPages knownPagesOf(const CourseCrawl& crawl) {
  KnownPages known;
  for (const CoursePage& page : crawl.pages) known[page.bodyFile] = &page;
  return known;
}

CourseCrawl crawlCourse(const KnownPages& known, std::stop_token stop, PageReading reading,
                        size_t threads) {
  preparePageParser();
  return Crawler(known, std::move(stop), reading, threads).run();
}
