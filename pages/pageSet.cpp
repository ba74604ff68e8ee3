#include "pageSet.h"

#include <glib.h>

#include <algorithm>
#include <cerrno>

#include "../text/decodeText.h"
#include "../text/folderPaths.h"
#include "../text/percentDecode.h"
#include "PageFileError.h"

namespace {

constexpr glong kLeadInLength = 5;

// The text as the author wrote it in the link, which the view reports percent-encoded. What does
// not decode to UTF-8 was never written in a page file (those reach the view as UTF-8), so it is
// kept as the address has it, and a file of that very name can still be reached.
std::string authorsText(std::string_view addressText) {
  if (addressText.find('%') == std::string_view::npos) return std::string(addressText);
  std::string decoded = percentDecoded(addressText);
  return isValidUtf8(decoded) ? decoded : std::string(addressText);
}

// As a link writes them: a message would end at the NUL and name another file.
std::string withNulsEscaped(std::string name) {
  for (size_t at; (at = name.find('\0')) != std::string::npos;) name.replace(at, 1, "%00");
  return name;
}

bool isInPageSet(const std::string& fileName) {
  try {
    resolveInPageSet(fileName);
    return true;
  } catch (const PageFileError&) {
    return false;
  }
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
  // Split at the first "#" as written, so that an escaped one is part of a name.
  const size_t hash = part.find('#');
  std::string text = authorsText(part.substr(0, hash));
  if (hash != std::string_view::npos) text += "#" + authorsText(part.substr(hash + 1));
  // Counted by hand rather than with g_utf8_strlen, which would stop at a decoded NUL.
  const char* rest = text.data();
  const char* const end = rest + text.size();
  for (glong i = 0; i < kLeadInLength && rest < end; ++i) rest = g_utf8_next_char(rest);
  std::string file;
  file.reserve(sizeof("HTML/.html") + static_cast<size_t>(std::max<ptrdiff_t>(end - rest, 0)));
  file += "HTML/";
  if (rest < end) file.append(rest, end);
  return file += ".html";
}

PageTarget pageTarget(std::string_view part) { return pageTarget(part, isInPageSet); }

PageTarget pageTarget(std::string_view part,
                      const std::function<bool(const std::string& bodyFile)>& inPageSet) {
  const size_t hash = part.find('#');
  std::string whole = bodyFileName(part);
  if (hash == std::string_view::npos || inPageSet(whole)) return {std::move(whole), {}};
  return {bodyFileName(part.substr(0, hash)), authorsText(part.substr(hash + 1))};
}

std::string pageNameOf(std::string_view bodyFile) {
  constexpr std::string_view folder = "HTML/";
  constexpr std::string_view extension = ".html";
  if (bodyFile.starts_with(folder)) bodyFile.remove_prefix(folder.size());
  if (bodyFile.ends_with(extension)) bodyFile.remove_suffix(extension.size());
  return std::string(bodyFile);
}

std::string fillPlaceholder(std::string head, std::string_view folderAddress) {
  const size_t at = head.find(pageSet::kPlaceholder);
  if (at != std::string::npos) head.replace(at, pageSet::kPlaceholder.size(), folderAddress);
  return head;
}

std::string resolveInPageSet(const std::string& fileName) {
  return resolveInPageSet(fileName, realPathOf("HTML"));
}

std::string resolveInPageSet(const std::string& fileName, const std::string& folder) {
  // No file name holds a NUL byte; the system would read the name only up to it.
  if (fileName.find('\0') != std::string::npos) {
    throw PageFileError("File not found", withNulsEscaped(fileName));
  }
  if (folder.empty()) throw PageFileError("File not found", fileName);
  const std::string file = realPathOf(fileName);
  if (file.empty()) {
    if (errno == EACCES) throw PageFileError("Access denied", fileName);
    if (errno == ENAMETOOLONG) throw PageFileError("File name too long", fileName);
    throw PageFileError("File not found", fileName);
  }
  if (file == folder || !isWithin(file, folder)) throw PageFileError("File not found", fileName);
  return file;
}
