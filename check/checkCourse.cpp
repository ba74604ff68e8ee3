#include "checkCourse.h"

#include <glib.h>

#include <algorithm>
#include <exception>
#include <functional>
#include <map>
#include <set>
#include <string_view>

#include "../course/crawl.h"
#include "../pages/decodeText.h"
#include "../pages/pageSet.h"
#include "../pages/readFile.h"
#include "../view/courseAddress.h"
#include "pageFileProblem.h"
#include "references.h"

namespace {

constexpr std::string_view kPlaceholder = pageSet::kPlaceholder;

// The line of the byte at offset in text whose lines end with end.
int lineAt(std::string_view text, size_t offset, char end) {
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + offset, end));
}

// A fragment of the page set as the check reads it: its text as the viewer reads it, parsed.
struct Fragment {
  std::string file;
  std::string text;
  PageContent content;
};

Fragment readFragment(const std::string& file,
                      const std::function<std::string(std::string)>& fill) {
  Fragment fragment{file, {}, {}};
  try {
    fragment.text = readPageSetFile(file);
    fragment.content = parsePageFragment(fill(fragment.text), PageReading::LinksOnly);
  } catch (const std::exception&) {
    // Reported as a page link that cannot be followed, or by the start-up check.
  }
  return fragment;
}

class CourseCheck {
 public:
  CheckReport run() {
    const CourseCrawl crawl = crawlCourse({}, {}, PageReading::LinksOnly);
    report_.pagesChecked = crawl.pages.size();
    for (const UnreadPage& page : crawl.unread) unread_[page.bodyFile] = page.error;
    const std::string folderAddress = courseAddressOf(workingFolder());
    const Fragment head = readFragment(pageSet::kHeadFile, [&](std::string text) {
      return fillPlaceholder(std::move(text), folderAddress);
    });
    const Fragment end = readFragment(pageSet::kEndFile, [](std::string text) { return text; });
    const bool hasPlaceholder = head.text.find(kPlaceholder) != std::string::npos;

    checkEncoding(head.file);
    checkPlaceholders(head);
    const DocumentBase headBase{usableBase(head.content.base), hasPlaceholder};
    checkPageLinks(head.file, crawl.headLinks);
    checkReferences(head.file, head.content, headBase, findings_);
    finishFile();

    for (const CoursePage& page : crawl.pages) {
      checkEncoding(page.bodyFile);
      checkPageLinks(page.bodyFile, page.links);
      // The first base element of the document wins: the head's, else the page's own.
      const DocumentBase base{
          headBase.address.empty() ? usableBase(page.content->base) : headBase.address,
          hasPlaceholder};
      checkReferences(page.bodyFile, *page.content, base, findings_);
      finishFile();
    }

    checkEncoding(end.file);
    checkPageLinks(end.file, crawl.endLinks);
    checkReferences(end.file, end.content, headBase, findings_);
    finishFile();

    noteUnreached(crawl);
    return std::move(report_);
  }

 private:
  // Only an absolute base gives a written page's relative addresses somewhere to go.
  static std::string usableBase(const std::string& base) {
    return g_uri_is_valid(base.c_str(), G_URI_FLAGS_NONE, nullptr) ? base : "";
  }

  void add(const std::string& file, int line, Severity severity, const std::string& message) {
    findings_.push_back({file, line, severity, message});
  }

  // A file's findings, in the order of its lines.
  void finishFile() {
    std::stable_sort(findings_.begin(), findings_.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    report_.findings.insert(report_.findings.end(), findings_.begin(), findings_.end());
    findings_.clear();
  }

  void checkEncoding(const std::string& file) {
    gchar* bytes = nullptr;
    gsize size = 0;
    if (!g_file_get_contents(file.c_str(), &bytes, &size, nullptr)) return;
    const std::string_view text(bytes, size);
    if (!isValidUtf8(text)) {
      const gchar* valid = nullptr;
      g_utf8_validate_len(bytes, size, &valid);
      add(file, lineAt(text, static_cast<size_t>(valid - bytes), '\n'), Severity::Warning,
          "not valid UTF-8: read as Windows-1252");
    }
    g_free(bytes);
  }

  void checkPlaceholders(const Fragment& head) {
    const size_t first = head.text.find(kPlaceholder);
    if (first == std::string::npos) return;
    const size_t second = head.text.find(kPlaceholder, first + kPlaceholder.size());
    if (second == std::string::npos) return;
    add(head.file, lineAt(head.text, second, '\r'), Severity::Warning,
        "a second $prgmURL is never replaced: only the first in the head is");
  }

  void checkPageLinks(const std::string& file, const std::vector<PageLink>& links) {
    for (const PageLink& link : links) {
      const std::string bodyFile = pageTarget(pagePart(link.address)).bodyFile;
      const auto unread = unread_.find(bodyFile);
      if (unread == unread_.end()) continue;
      add(file, link.line, Severity::Error, pageFileProblem(bodyFile, unread->second));
      const std::string variant = caseVariantOf(bodyFile);
      if (!variant.empty()) {
        add(file, link.line, Severity::Warning,
            "page \"" + pageNameOf(bodyFile) + "\" differs only in case from " + variant +
                ": names are case-sensitive");
      }
    }
  }

  void noteUnreached(const CourseCrawl& crawl) {
    std::set<std::string> reached{pageSet::kHeadFile, pageSet::kEndFile};
    for (const CoursePage& page : crawl.pages) reached.insert(page.bodyFile);
    std::vector<std::string> unreached;
    collectPageFiles("HTML", reached, unreached);
    std::sort(unreached.begin(), unreached.end());
    for (const std::string& file : unreached) {
      add(file, 1, Severity::Note, "no link reaches page \"" + pageNameOf(file) + "\"");
    }
    finishFile();
  }

  static void collectPageFiles(const std::string& folder, const std::set<std::string>& reached,
                               std::vector<std::string>& unreached) {
    GDir* dir = g_dir_open(folder.c_str(), 0, nullptr);
    if (!dir) return;
    while (const char* entry = g_dir_read_name(dir)) {
      const std::string path = folder + "/" + entry;
      if (g_file_test(path.c_str(), G_FILE_TEST_IS_SYMLINK)) continue;
      if (g_file_test(path.c_str(), G_FILE_TEST_IS_DIR)) {
        collectPageFiles(path, reached, unreached);
      } else if (std::string_view(entry).ends_with(".html") && !reached.contains(path)) {
        unreached.push_back(path);
      }
    }
    g_dir_close(dir);
  }

  CheckReport report_;
  std::vector<Finding> findings_;
  // Why each page the links lead to but the crawl could not read was not read, by body file.
  std::map<std::string, std::string> unread_;
};

}  // namespace

CheckReport checkCourse() { return CourseCheck().run(); }
