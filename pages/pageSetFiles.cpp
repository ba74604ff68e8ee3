/*
 * Keeps each answer about a file name, failures too, for the life of the object. holds asks the
 * folder's listing first and goes on to resolve only for a name that may exist.
 */
#include "pageSetFiles.h"

#include <dirent.h>

#include <cerrno>

#include "../text/folderPaths.h"
#include "PageFileError.h"
#include "pageSet.h"

namespace {

std::optional<std::unordered_set<std::string>> entriesOf(const std::string& folder) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) {
    // No folder means no entries, so its names are refused at once. After any other failure
    // mayExist says yes and leaves the decision to resolve.
    if (errno == ENOENT || errno == ENOTDIR) return std::unordered_set<std::string>{};
    return std::nullopt;
  }
  std::unordered_set<std::string> entries;
  while (const dirent* entry = readdir(dir)) entries.insert(entry->d_name);
  closedir(dir);
  return entries;
}

}  // namespace

const PageSetFiles::Resolved& PageSetFiles::resolve(const std::string& fileName) {
  const auto known = resolved_.find(fileName);
  if (known != resolved_.end()) return known->second;
  if (!folder_) folder_ = realPathOf("HTML");
  Resolved resolved;
  try {
    resolved.realPath = resolveInPageSet(fileName, *folder_);
  } catch (const PageFileError& error) {
    resolved.error = error.what();
  }
  // References into an unordered_map outlast later insertions, so callers may keep this one while
  // more names are resolved.
  return resolved_.emplace(fileName, std::move(resolved)).first->second;
}

bool PageSetFiles::holds(const std::string& fileName) {
  if (fileName.find('\0') != std::string::npos || !mayExist(fileName)) return false;
  return !resolve(fileName).realPath.empty();
}

bool PageSetFiles::mayExist(const std::string& fileName) {
  const size_t slash = fileName.rfind('/');
  const std::string folder = slash == std::string::npos ? "."
                             : slash == 0               ? "/"
                                                        : fileName.substr(0, slash);
  auto listing = listings_.find(folder);
  if (listing == listings_.end()) listing = listings_.emplace(folder, entriesOf(folder)).first;
  // Without a slash, npos + 1 wraps to 0 and the whole name is looked up in "."; "HTML/a.html"
  // looks for "a.html" in "HTML".
  return !listing->second || listing->second->contains(fileName.substr(slash + 1));
}
