#include "references.h"

#include <glib.h>
#include <sys/stat.h>

#include <string_view>

#include "../pages/courseAddress.h"
#include "../pages/linkAddress.h"
#include "../pages/pageSet.h"
#include "../text/GlibText.h"

namespace {

// The file a course address names, relative to the course folder when it lies inside it.
std::string namedFile(const std::string& address, const std::string& root) {
  const std::string path = coursePathOf(address).value_or(address);
  if (path.starts_with(root + "/")) return path.substr(root.size() + 1);
  return path;
}

// The address's scheme in lower case, "" when it has none. GLib's interned form would keep every
// scheme a course writes for as long as the process runs.
std::string schemeOf(const std::string& address) {
  const GlibText scheme(g_uri_parse_scheme(address.c_str()));
  if (!scheme) return "";
  const GlibText lower(g_ascii_strdown(scheme.get(), -1));
  return lower.get();
}

bool isRegularFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

ReferenceCheck::ReferenceCheck() : root_(workingFolder()), folderAddress_(courseAddressOf(root_)) {}

void ReferenceCheck::check(const std::string& file, const PageContent& content,
                           const DocumentBase& base, const SectionLink& sectionLink,
                           std::vector<Finding>& findings) {
  for (const auto* list : {&content.links, &content.sources}) {
    for (const FoundLink& reference : *list) {
      // The base element's own address is the folder itself, no file.
      if (!content.base.empty() && reference.href == content.base) continue;
      checkOne(file, reference, list == &content.links, base, sectionLink, findings);
    }
  }
}

void ReferenceCheck::checkOne(const std::string& file, const FoundLink& reference, bool isLink,
                              const DocumentBase& base, const SectionLink& sectionLink,
                              std::vector<Finding>& findings) {
  const std::string value = linkAddressOf(reference.href);
  if (value.empty() || isPageAddress(value)) return;
  const auto add = [&](Severity severity, Kind kind, const std::string& message) {
    findings.push_back({file, reference.line, severity, message, kind});
  };

  std::string address = value;
  if (schemeOf(value).empty()) {
    if (value.front() == '#') {
      // Without a base the page's own address resolves it: a section of the page.
      if (!isLink) return;
      if (base.address.empty()) return sectionLink(reference, value.substr(1));
    }
    if (base.address.empty()) {
      add(Severity::Warning, Kind::Other,
          "\"" + value + "\" cannot load: " +
              (base.headHasPlaceholder
                   ? "it is relative, and the head sets no <base href=\"$prgmURL\">"
                   : "the head has no $prgmURL to give the page a base address"));
      return;
    }
    GlibText resolved(
        g_uri_resolve_relative(base.address.c_str(), value.c_str(), G_URI_FLAGS_NONE, nullptr));
    if (!resolved) return;
    address = resolved.get();
  }

  const std::string scheme = schemeOf(address);
  if (scheme == kCourseScheme) {
    // The viewer takes the course folder's own "#section" as one of the page shown.
    const size_t hash = address.find('#');
    if (isLink && hash != std::string::npos && address.compare(0, hash, folderAddress_) == 0) {
      return sectionLink(reference, address.substr(hash + 1));
    }
    const CourseFile& found = courseFile(address.substr(0, hash));
    if (found.lookup == Lookup::Outside) {
      add(Severity::Error, Kind::MissingFile,
          "\"" + value + "\" leads outside the course folder (" + found.named + ")");
    } else if (found.lookup == Lookup::NotFound) {
      add(Severity::Error, Kind::MissingFile, "file \"" + found.named + "\" not found");
    }
  } else if (scheme == "http" || scheme == "https") {
    add(Severity::Note, Kind::WebAddress, "web address " + value + " (not fetched)");
  } else if (scheme == "file") {
    add(Severity::Warning, Kind::Other,
        "\"" + value + "\" cannot load: a written page may not read file://");
  }
}

const ReferenceCheck::CourseFile& ReferenceCheck::courseFile(const std::string& address) {
  // The map's entries stay where they are as it grows, so one may be read after the lock.
  const std::lock_guard lock(courseFilesLock_);
  const auto known = courseFiles_.find(address);
  if (known != courseFiles_.end()) return known->second;
  const auto path = courseFilePath(address, root_);
  CourseFile file{Lookup::Found, {}};
  if (!path || !isRegularFile(*path)) {
    file.named = namedFile(address, root_);
    file.lookup =
        g_path_is_absolute(file.named.c_str()) && !path ? Lookup::Outside : Lookup::NotFound;
  }
  return courseFiles_.emplace(address, std::move(file)).first->second;
}
