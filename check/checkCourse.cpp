#include "checkCourse.h"

#include <glib.h>

#include <algorithm>
#include <set>
#include <string_view>
#include <unordered_map>

#include "../course/crawl.h"
#include "../course/parallel.h"
#include "../pages/courseAddress.h"
#include "../pages/linkAddress.h"
#include "../pages/pageSet.h"
#include "../text/GlibText.h"
#include "../text/percentDecode.h"
#include "pageFileProblem.h"
#include "references.h"

namespace {

constexpr std::string_view kPlaceholder = pageSet::kPlaceholder;
// Someone waits for the check, so it reads and checks pages on more processors than the window's
// index does; beyond eight, on a 500-page course, each thread added memory and no speed.
constexpr size_t kCheckThreads = 8;

// The line of the byte at offset in text whose lines end with end.
int lineAt(std::string_view text, size_t offset, char end) {
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + offset, end));
}

// Only an absolute base gives a written page's relative addresses somewhere to go.
std::string usableBase(const std::string& base) {
  const std::string address = linkAddressOf(base);
  return g_uri_is_valid(address.c_str(), G_URI_FLAGS_NONE, nullptr) ? address : "";
}

// A page link's page that cannot be read, as the author is told: why, and a name that differs
// from a file's only in case.
struct Unreadable {
  std::string problem;
  std::string caseVariant;
};

class CourseCheck {
 public:
  CheckReport run() {
    crawl_ = crawlCourse({}, {}, PageReading::LinksOnly, kCheckThreads);
    report_.pagesChecked = crawl_.pages.size();
    for (const UnreadPage& page : crawl_.unread) {
      unread_[page.bodyFile] = {pageFileProblem(page.bodyFile, page.error),
                                caseVariantOf(page.bodyFile)};
    }
    for (const CoursePage& page : crawl_.pages) pages_.emplace(page.bodyFile, &page);
    const SharedFragment& head = crawl_.head;
    const SharedFragment& end = crawl_.end;
    const bool hasPlaceholder = head.text.find(kPlaceholder) != std::string::npos;

    std::vector<Finding> headFindings;
    checkEncoding(head, headFindings);
    checkPlaceholders(head, headFindings);
    const DocumentBase headBase{usableBase(head.content->base), hasPlaceholder};
    checkShared(head, headBase, headFindings);
    list(headFindings);

    // Each page into findings of its own, side by side; they are listed in the pages' order.
    std::vector<std::vector<Finding>> pageFindings(crawl_.pages.size());
    forEachInParallel(
        crawl_.pages.size(),
        [&](size_t p) { pageFindings[p] = checkPage(crawl_.pages[p], headBase); }, kCheckThreads);
    for (std::vector<Finding>& findings : pageFindings) list(findings);

    std::vector<Finding> endFindings;
    checkEncoding(end, endFindings);
    checkShared(end, headBase, endFindings);
    list(endFindings);
    noteUnreached();
    return std::move(report_);
  }

 private:
  static void add(std::vector<Finding>& findings, const std::string& file, int line,
                  Severity severity, Kind kind, const std::string& message) {
    findings.push_back({file, line, severity, message, kind});
  }

  // A file's findings go to the report in the order of its lines.
  void list(std::vector<Finding>& findings) {
    std::stable_sort(findings.begin(), findings.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    report_.findings.insert(report_.findings.end(), std::make_move_iterator(findings.begin()),
                            std::make_move_iterator(findings.end()));
  }

  std::vector<Finding> checkPage(const CoursePage& page, const DocumentBase& headBase) {
    std::vector<Finding> findings;
    checkEncoding(page.bodyFile, page.notUtf8, findings);
    checkPageLinks(page.bodyFile, *page.content, page.links, findings);
    // The first base element of the document wins: the head's, else the page's own.
    const DocumentBase base{
        headBase.address.empty() ? usableBase(page.content->base) : headBase.address,
        headBase.headHasPlaceholder};
    references_.check(
        page.bodyFile, *page.content, base,
        [&](const FoundLink& link, const std::string& section) {
          if (!onPage(page, section, true)) {
            missingSection(page.bodyFile, link.line, page, section, findings);
          }
        },
        findings);
    return findings;
  }

  static void checkEncoding(const std::string& file, const std::optional<NotUtf8At>& notUtf8,
                            std::vector<Finding>& findings) {
    if (!notUtf8) return;
    add(findings, file, notUtf8->line, Severity::Warning, Kind::NotUtf8,
        "not valid UTF-8: read as Windows-1252");
  }
  static void checkEncoding(const SharedFragment& fragment, std::vector<Finding>& findings) {
    checkEncoding(fragment.file, fragment.notUtf8, findings);
  }

  static void checkPlaceholders(const SharedFragment& head, std::vector<Finding>& findings) {
    const size_t first = head.text.find(kPlaceholder);
    if (first == std::string::npos) return;
    const size_t second = head.text.find(kPlaceholder, first + kPlaceholder.size());
    if (second == std::string::npos) return;
    add(findings, head.file, lineAt(head.text, second, '\r'), Severity::Warning, Kind::Other,
        "a second $prgmURL is never replaced: only the first in the head is");
  }

  // The head's and the end's links are on every page: a section of the page shown must be on
  // each of them.
  void checkShared(const SharedFragment& fragment, const DocumentBase& base,
                   std::vector<Finding>& findings) {
    checkPageLinks(fragment.file, *fragment.content, fragment.links, findings);
    references_.check(
        fragment.file, *fragment.content, base,
        [&](const FoundLink& link, const std::string& section) {
          for (const CoursePage& page : crawl_.pages) {
            if (!onPage(page, section, true)) {
              missingSection(fragment.file, link.line, page, section, findings);
            }
          }
        },
        findings);
  }

  void checkPageLinks(const std::string& file, const PageContent& content,
                      const std::vector<PageLink>& links, std::vector<Finding>& findings) const {
    for (const PageLink& link : links) {
      const PageTarget target = targetOf(content, link);
      const int line = content.links[link.link].line;
      const auto unread = unread_.find(target.bodyFile);
      if (unread != unread_.end()) {
        add(findings, file, line, Severity::Error, Kind::MissingPage, unread->second.problem);
        if (!unread->second.caseVariant.empty()) {
          add(findings, file, line, Severity::Warning, Kind::Other,
              "page \"" + pageNameOf(target.bodyFile) + "\" differs only in case from " +
                  unread->second.caseVariant + ": names are case-sensitive");
        }
        continue;
      }
      const auto page = pages_.find(target.bodyFile);
      if (page != pages_.end() && !onPage(*page->second, target.fragment, false)) {
        missingSection(file, line, *page->second, target.fragment, findings);
      }
    }
  }

  // Whether showing the page brings the section into view: an element of that id, else an a
  // element of that name, anywhere in its document, head and end included. No name, or "top",
  // is the page's top. The engine, following a link within the page, tries the name as the
  // address has it, then percent-decoded; the viewer, opening a page at a section, has decoded it.
  bool onPage(const CoursePage& page, const std::string& section, bool withinPage) const {
    if (section.empty() || g_ascii_strcasecmp(section.c_str(), "top") == 0) return true;
    const auto has = [&](const std::string& name) {
      for (const PageContent* part :
           {crawl_.head.content.get(), page.content.get(), crawl_.end.content.get()}) {
        if (part->sections.contains(name)) return true;
      }
      return false;
    };
    return has(section) || (withinPage && has(percentDecoded(section)));
  }

  static void missingSection(const std::string& file, int line, const CoursePage& page,
                             const std::string& section, std::vector<Finding>& findings) {
    add(findings, file, line, Severity::Warning, Kind::MissingSection,
        "page \"" + page.name + "\" has no section \"" + section + "\"");
  }

  void noteUnreached() {
    const std::string root = workingFolder();
    const auto canonical = [&](const std::string& file) {
      return std::string(GlibText(g_canonicalize_filename(file.c_str(), root.c_str())).get());
    };
    // A page that cannot be read has been reported where a link reaches it.
    std::set<std::string> reached{canonical(pageSet::kHeadFile), canonical(pageSet::kEndFile)};
    for (const CoursePage& page : crawl_.pages) reached.insert(canonical(page.bodyFile));
    for (const UnreadPage& page : crawl_.unread) reached.insert(canonical(page.bodyFile));
    std::vector<std::string> files;
    collectPageFiles("HTML", files);
    std::sort(files.begin(), files.end());
    std::vector<Finding> findings;
    for (const std::string& file : files) {
      if (reached.contains(canonical(file))) continue;
      add(findings, file, 1, Severity::Note, Kind::UnreachedPage,
          "no link reaches page \"" + pageNameOf(file) + "\"");
    }
    list(findings);
  }

  static void collectPageFiles(const std::string& folder, std::vector<std::string>& files) {
    GDir* dir = g_dir_open(folder.c_str(), 0, nullptr);
    if (!dir) return;
    while (const char* entry = g_dir_read_name(dir)) {
      const std::string path = folder + "/" + entry;
      if (g_file_test(path.c_str(), G_FILE_TEST_IS_SYMLINK)) continue;
      if (g_file_test(path.c_str(), G_FILE_TEST_IS_DIR)) {
        collectPageFiles(path, files);
      } else if (std::string_view(entry).ends_with(".html")) {
        files.push_back(path);
      }
    }
    g_dir_close(dir);
  }

  CourseCrawl crawl_;
  ReferenceCheck references_;
  CheckReport report_;
  // The pages the links lead to, read or not, by body file.
  std::unordered_map<std::string, const CoursePage*> pages_;
  std::unordered_map<std::string, Unreadable> unread_;
};

}  // namespace

CheckReport checkCourse() { return CourseCheck().run(); }
