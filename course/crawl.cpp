#include "crawl.h"

#include <sys/stat.h>

#include <deque>
#include <exception>
#include <set>
#include <string_view>

#include "../pages/pageSet.h"
#include "../pages/readFile.h"

namespace {

constexpr std::string_view kFolderPrefix = "HTML/";
constexpr std::string_view kExtension = ".html";

std::vector<PageLink> pageLinksOf(const PageContent& content) {
  std::vector<PageLink> links;
  for (const FoundLink& link : content.links) {
    if (isPageAddress(link.href)) links.push_back({link.href, link.line});
  }
  return links;
}

// The fragment's content, or nothing when it cannot be read: the viewer reports that itself.
PageContent contentOrNothing(const std::string& file) {
  try {
    return parsePageFragment(readPageSetFile(file));
  } catch (const std::exception&) {
    return {};
  }
}

FileStamp stampOf(const std::string& file) {
  struct stat info {};
  if (stat(resolveInPageSet(file).c_str(), &info) != 0) return {};
  return {static_cast<long long>(info.st_size), info.st_mtim};
}

std::string nameOf(const std::string& bodyFile) {
  std::string_view name(bodyFile);
  name.remove_prefix(kFolderPrefix.size());
  if (name.ends_with(kExtension)) name.remove_suffix(kExtension.size());
  return std::string(name);
}

class Crawler {
 public:
  Crawler(const KnownPages& known, std::stop_token stop) : known_(known), stop_(std::move(stop)) {}

  CourseCrawl run() {
    const PageContent head = contentOrNothing(pageSet::kHeadFile);
    const PageContent end = contentOrNothing(pageSet::kEndFile);
    crawl_.headLinks = pageLinksOf(head);
    crawl_.endLinks = pageLinksOf(end);
    reach(std::string(pageSet::kHomeAddress));
    bool first = true;
    while (!queue_.empty() && !stop_.stop_requested()) {
      const auto [address, bodyFile] = queue_.front();
      queue_.pop_front();
      visit(address, bodyFile);
      if (!first) continue;
      // The head and the end are the same on every page: their links are followed once, in the
      // order a reader meets them on the home page.
      first = false;
      std::deque<Reached> body;
      body.swap(queue_);
      for (const PageLink& link : crawl_.headLinks) reach(link.address);
      queue_.insert(queue_.end(), body.begin(), body.end());
      for (const PageLink& link : crawl_.endLinks) reach(link.address);
    }
    return std::move(crawl_);
  }

 private:
  struct Reached {
    std::string address;
    std::string bodyFile;
  };

  void reach(const std::string& address) {
    const std::string part = pagePart(address);
    const PageTarget target = pageTarget(part);
    if (!seen_.insert(target.bodyFile).second) return;
    // A section is for the link that named it; the page itself opens at its top.
    const bool section = address != pageSet::kHomeAddress && target.bodyFile != bodyFileName(part);
    queue_.push_back({section ? address.substr(0, address.find('#')) : address, target.bodyFile});
  }

  void visit(const std::string& address, const std::string& bodyFile) {
    CoursePage page{nameOf(bodyFile), address, bodyFile, {}, nullptr, {}};
    try {
      page.stamp = stampOf(bodyFile);
      const auto was = known_.find(bodyFile);
      if (was != known_.end() && was->second->stamp == page.stamp && page.stamp.size >= 0) {
        page.content = was->second->content;
        page.links = was->second->links;
      } else {
        page.content =
            std::make_shared<const PageContent>(parsePageFragment(readPageSetFile(bodyFile)));
        page.links = pageLinksOf(*page.content);
      }
    } catch (const std::exception& error) {
      crawl_.unread.push_back({address, bodyFile, error.what()});
      return;
    }
    for (const PageLink& link : page.links) reach(link.address);
    crawl_.pages.push_back(std::move(page));
  }

  const KnownPages& known_;
  std::stop_token stop_;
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

CourseCrawl crawlCourse(const KnownPages& known, std::stop_token stop) {
  return Crawler(known, std::move(stop)).run();
}
