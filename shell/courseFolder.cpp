/*
 * Resolves a path to the absolute folder of a course, or to a reason why there is none. findCourse
 * reduces a file to the folder it lies in, tries that folder, then its parent if the folder is
 * named HTML. holdsPageSet judges both candidates by the presence of the head file.
 */
#include "courseFolder.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <cerrno>
#include <cstring>

#include "../pages/pageSet.h"
#include "../text/GlibText.h"
#include "workingFolder.h"

namespace {

std::string parentOf(const std::string& path) {
  return GlibText(g_path_get_dirname(path.c_str())).get();
}

bool holdsPageSet(const std::string& folder) {
  // The program started in a "Debug" folder reads the page set from two levels up.
  const std::string root = endsInDebug(folder) ? folder + "/../.." : folder;
  return g_file_test((root + "/" + pageSet::kHeadFile).c_str(), G_FILE_TEST_IS_REGULAR);
}

}  // namespace

CourseLookup findCourse(const std::string& given) {
  // A null base resolves a relative path against the current directory.
  const std::string path = GlibText(g_canonicalize_filename(given.c_str(), nullptr)).get();
  GStatBuf info;
  if (g_stat(path.c_str(), &info) != 0) return {.folder = {}, .problem = std::strerror(errno)};

  const std::string folder = S_ISDIR(info.st_mode) ? path : parentOf(path);
  // Tried before the parent, so a folder named HTML that is itself a course folder is taken as it
  // stands.
  if (holdsPageSet(folder)) return {.folder = folder, .problem = {}};
  const GlibText name(g_path_get_basename(folder.c_str()));
  if (std::strcmp(name.get(), "HTML") == 0 && holdsPageSet(parentOf(folder))) {
    return {.folder = parentOf(folder), .problem = {}};
  }
  return {.folder = {}, .problem = "not a course: there is no HTML/head.html"};
}
