/*
 * Resolves paths through the system, and tests containment purely by comparing text.
 */
#include "folderPaths.h"

#include <glib.h>

#include <cerrno>
#include <cstdlib>

#include "GlibText.h"

std::string realPathOf(const std::string& path) {
  char* real = realpath(path.c_str(), nullptr);
  // Building the string or freeing may change errno, so the cause is kept for the caller.
  const int cause = errno;
  std::string result = real ? real : "";
  std::free(real);
  errno = cause;
  return result;
}

std::string programPath() {
  const GlibText program(g_file_read_link("/proc/self/exe", nullptr));
  return program ? program.get() : "";
}

bool isWithin(std::string_view path, std::string_view folder) {
  if (path == folder) return true;
  if (path.substr(0, folder.size()) != folder) return false;
  // The match must end at a separator: /a/bc starts with /a/b but isn't within it.
  return folder.back() == '/' || (path.size() > folder.size() && path[folder.size()] == '/');
}
