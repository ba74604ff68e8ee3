#include "pageSet.h"

#include <glib.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include "PageFileError.h"

namespace {

constexpr glong kLeadInLength = 5;

struct FreeDeleter {
  void operator()(char* p) const { std::free(p); }
};

std::unique_ptr<char, FreeDeleter> realPath(const std::string& path) {
  return std::unique_ptr<char, FreeDeleter>(realpath(path.c_str(), nullptr));
}

}  // namespace

bool isPageAddress(std::string_view address) {
  return address == pageSet::kHomeAddress || address.starts_with(pageSet::kPageLinkStart);
}

std::string pagePart(std::string_view address) {
  const size_t question = address.find('?');
  return std::string(question == std::string_view::npos ? address : address.substr(question + 1));
}

std::string bodyFileName(std::string_view part) {
  if (part == pageSet::kHomeAddress) return "HTML/homepage.html";
  std::string_view name;
  const std::string text(part);
  if (g_utf8_strlen(text.c_str(), static_cast<gssize>(text.size())) > kLeadInLength) {
    const char* rest = g_utf8_offset_to_pointer(text.c_str(), kLeadInLength);
    name = std::string_view(text).substr(static_cast<size_t>(rest - text.c_str()));
  }
  return "HTML/" + std::string(name) + ".html";
}

std::string fillPlaceholder(std::string head, std::string_view folderAddress) {
  const size_t at = head.find(pageSet::kPlaceholder);
  if (at != std::string::npos) head.replace(at, pageSet::kPlaceholder.size(), folderAddress);
  return head;
}

std::string resolveInPageSet(const std::string& fileName) {
  // No file name holds a NUL byte; the system would read the name only up to it.
  if (fileName.find('\0') != std::string::npos) throw PageFileError("File not found", fileName);
  const auto folder = realPath("HTML");
  if (!folder) throw PageFileError("File not found", fileName);
  const auto file = realPath(fileName);
  if (!file) {
    if (errno == EACCES) throw PageFileError("Access denied", fileName);
    if (errno == ENAMETOOLONG) throw PageFileError("File name too long", fileName);
    throw PageFileError("File not found", fileName);
  }
  const std::string_view root(folder.get());
  const std::string_view path(file.get());
  const bool inside = path.size() > root.size() && path.substr(0, root.size()) == root &&
                      (root.back() == '/' || path[root.size()] == '/');
  if (!inside) throw PageFileError("File not found", fileName);
  return std::string(path);
}
