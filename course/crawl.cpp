#include "crawl.h"

#include <sys/stat.h>

#include <deque>
#include <exception>
#include <set>

#include "../pages/pageSet.h"
#include "../pages/readFile.h"
#include "parallel.h"

namespace {

std::vector<PageLink> pageLinksOf(const PageContent& content) {
  std::vector<PageLink> links;
  for (const FoundLink& link : content.links) {
    if (isPageAddress(link.href)) links.push_back({link.href, link.line});
  }
  return links;
}

// The fragment's content, or nothing when it cannot be read: the viewer reports that itself.
PageContent contentOrNothing(const std::string& file, PageReading reading) {
  try {
    return parsePageFragment(readPageSetFile(file), reading);
  } catch (const std::exception&) {
    return {};
  }
}

FileStamp stampOf(const std::string& file) {
  struct stat info {};
  if (stat(resolveInPageSet(file).c_str(), &info) != 0) return {};
  return {static_cast<long long>(info.st_size), info.st_mtim};
}

class Crawler {
 public:
  Crawler(const KnownPages& known, std::stop_token stop, PageReading reading)
      : known_(known), stop_(std::move(stop)), reading_(reading) {}

  CourseCrawl run() {
    const PageContent head = contentOrNothing(pageSet::kHeadFile, reading_);
    const PageContent end = contentOrNothing(pageSet::kEndFile, reading_);
    crawl_.headLinks = pageLinksOf(head);
    crawl_.endLinks = pageLinksOf(end);
    reach(std::string(pageSet::kHomeAddress));
    visitQueued();
    // The head and the end are the same on every page: their links are followed once, in the
    // order a reader meets them on the home page.
    std::deque<Reached> body;
    body.swap(queue_);
    for (const PageLink& link : crawl_.headLinks) reach(link.address);
    queue_.insert(queue_.end(), body.begin(), body.end());
    for (const PageLink& link : crawl_.endLinks) reach(link.address);
    while (!queue_.empty() && !stop_.stop_requested()) visitQueued();
    return std::move(crawl_);
  }

 private:
  struct Reached {
    std::string address;
    std::string bodyFile;
  };

  struct Visit {
    CoursePage page;
    std::string error;
  };

  void reach(const std::string& address) {
    const std::string part = pagePart(address);
    const PageTarget target = pageTarget(part);
    if (!seen_.insert(target.bodyFile).second) return;
    // A section is for the link that named it; the page itself opens at its top.
    const bool section = address != pageSet::kHomeAddress && target.bodyFile != bodyFileName(part);
    queue_.push_back({section ? address.substr(0, address.find('#')) : address, target.bodyFile});
  }

  // The pages queued now are read side by side, then taken in their order, which is the order
  // one page at a time would have taken.
  void visitQueued() {
    std::vector<Reached> batch(queue_.begin(), queue_.end());
    queue_.clear();
    std::vector<Visit> visits(batch.size());
    forEachInParallel(batch.size(), [&](size_t i) { visits[i] = read(batch[i]); });
    for (Visit& visit : visits) {
      if (!visit.error.empty()) {
        crawl_.unread.push_back({visit.page.address, visit.page.bodyFile, visit.error});
        continue;
      }
      for (const PageLink& link : visit.page.links) reach(link.address);
      crawl_.pages.push_back(std::move(visit.page));
    }
  }

  Visit read(const Reached& reached) const {
    Visit visit{{pageNameOf(reached.bodyFile), reached.address, reached.bodyFile, {}, nullptr, {}},
                {}};
    CoursePage& page = visit.page;
    try {
      page.stamp = stampOf(page.bodyFile);
      const auto was = known_.find(page.bodyFile);
      if (was != known_.end() && was->second->stamp == page.stamp && page.stamp.size >= 0) {
        page.content = was->second->content;
        page.links = was->second->links;
      } else {
        page.content = std::make_shared<const PageContent>(
            parsePageFragment(readPageSetFile(page.bodyFile), reading_));
        page.links = pageLinksOf(*page.content);
      }
    } catch (const std::exception& error) {
      visit.error = error.what();
    }
    return visit;
  }

  const KnownPages& known_;
  std::stop_token stop_;
  PageReading reading_;
  CourseCrawl crawl_;
  std::deque<Reached> queue_;
  std::set<std::string> seen_;
};

}  // namespace

KnownPages knownPagesOf(const CourseCrawl& crawl) {
  KnownPages known;
  for (const CoursePage& page : crawl.pages) known[page.bodyFile] = &page;
  return known;
}

CourseCrawl crawlCourse(const KnownPages& known, std::stop_token stop, PageReading reading) {
  preparePageParser();
  return Crawler(known, std::move(stop), reading).run();
}
