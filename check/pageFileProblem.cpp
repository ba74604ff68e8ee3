/*
 * Words the reason a page's body file could not be read, and looks for a file beside it whose name
 * differs only in case. The two functions do not call each other. Relative paths are taken from
 * the working folder, so that has to be the course folder.
 */
#include "pageFileProblem.h"

#include <glib.h>

#include <string_view>

#include "../pages/pageSet.h"
#include "../text/GlibText.h"
#include "../text/folderPaths.h"

namespace {

// Below the folder, not the folder itself.
bool isInside(std::string_view path, std::string_view folder) {
  return path != folder && isWithin(path, folder);
}

std::string casefolded(const std::string& text) {
  return GlibText(g_utf8_casefold(text.c_str(), -1)).get();
}

}  // namespace

std::string pageFileProblem(const std::string& bodyFile, const std::string& readError) {
  const std::string page = "page \"" + pageNameOf(bodyFile) + "\"";
  const std::string named = " (" + bodyFile + ")";
  // The viewer reads no file outside HTML and calls it missing; an author wants to know why.
  const std::string folder = realPathOf("HTML");
  const GlibText lexical(g_canonicalize_filename(bodyFile.c_str(), nullptr));
  const GlibText lexicalFolder(g_canonicalize_filename("HTML", nullptr));
  const std::string real = bodyFile.find('\0') == std::string::npos ? realPathOf(bodyFile) : "";
  // The path as spelled catches "HTML/../notes.html" even when no such file exists; the real path
  // catches a symbolic link that leads out. An empty real path decides nothing.
  if (!isInside(lexical.get(), lexicalFolder.get()) || (!real.empty() && !isInside(real, folder))) {
    return page + " leads outside HTML" + named;
  }
  // "File not found: HTML/lesson9.html" gives "File not found"; without a ": " the whole text is
  // the cause.
  const std::string_view cause = std::string_view(readError).substr(0, readError.find(": "));
  if (cause == "File not found") return page + " not found" + named;
  if (cause == "Is a folder" || cause == "Not a regular file") {
    return page + " is not a regular file" + named;
  }
  return page + " cannot be read: " + std::string(cause) + named;
}

std::string caseVariantOf(const std::string& bodyFile) {
  const GlibText parent(g_path_get_dirname(bodyFile.c_str()));
  const GlibText base(g_path_get_basename(bodyFile.c_str()));
  GDir* dir = g_dir_open(parent.get(), 0, nullptr);
  if (!dir) return "";
  const std::string wanted = casefolded(base.get());
  std::string found;
  while (const char* entry = g_dir_read_name(dir)) {
    // The exact name is skipped, and the first match in directory order, which is not sorted, is
    // taken.
    if (std::string_view(entry) != base.get() && casefolded(entry) == wanted) {
      found = std::string(parent.get()) + "/" + entry;
      break;
    }
  }
  g_dir_close(dir);
  return found;
}
