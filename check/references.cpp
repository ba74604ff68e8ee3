#include "references.h"

#include <glib.h>
#include <sys/stat.h>

#include <string_view>

#include "../pages/GlibText.h"
#include "../pages/pageSet.h"
#include "../view/courseAddress.h"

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

void checkOne(const std::string& file, const FoundLink& reference, const DocumentBase& base,
              const std::string& root, std::vector<Finding>& findings) {
  const std::string& written = reference.href;
  const GlibText stripped(g_strstrip(g_strdup(written.c_str())));
  const std::string value = stripped.get();
  if (value.empty() || value.front() == '#' || isPageAddress(value)) return;
  const auto add = [&](Severity severity, const std::string& message) {
    findings.push_back({file, reference.line, severity, message});
  };

  std::string address = value;
  if (schemeOf(value).empty()) {
    if (base.address.empty()) {
      add(Severity::Warning,
          "\"" + written + "\" cannot load: " +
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
    const auto path = courseFilePath(address, root);
    if (path && isRegularFile(*path)) return;
    const std::string named = namedFile(address, root);
    if (g_path_is_absolute(named.c_str()) && !path) {
      add(Severity::Error, "\"" + written + "\" leads outside the course folder (" + named + ")");
    } else {
      add(Severity::Error, "file \"" + named + "\" not found");
    }
  } else if (scheme == "http" || scheme == "https") {
    add(Severity::Note, "web address " + value + " (not fetched)");
  } else if (scheme == "file") {
    add(Severity::Warning, "\"" + written + "\" cannot load: a written page may not read file://");
  }
}

}  // namespace

void checkReferences(const std::string& file, const PageContent& content, const DocumentBase& base,
                     std::vector<Finding>& findings) {
  const std::string root = workingFolder();
  for (const auto* list : {&content.links, &content.sources}) {
    for (const FoundLink& reference : *list) {
      // The base element's own address is the folder itself, no file.
      if (!content.base.empty() && reference.href == content.base) continue;
      checkOne(file, reference, base, root, findings);
    }
  }
}
