#include "folderPaths.h"

#include <cerrno>
#include <cstdlib>

std::string realPathOf(const std::string& path) {
  char* real = realpath(path.c_str(), nullptr);
  const int cause = errno;
  std::string result = real ? real : "";
  std::free(real);
  errno = cause;
  return result;
}

bool isWithin(std::string_view path, std::string_view folder) {
  if (path == folder) return true;
  if (path.substr(0, folder.size()) != folder) return false;
  return folder.back() == '/' || (path.size() > folder.size() && path[folder.size()] == '/');
}
