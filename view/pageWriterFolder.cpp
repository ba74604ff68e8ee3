#include "pageWriterFolder.h"

#include <glib.h>

#include "../text/GlibText.h"
#include "../text/folderPaths.h"
#include "writeAhead.h"

namespace {

// A program run from the build, the tests among them, uses the build's library; an installed
// one, whatever its prefix, the library installed with it.
std::string folderFor(const std::string& programFolder) {
  const std::string build = VASTREL_BUILD_DIR;
  if (programFolder == build || programFolder.starts_with(build + "/")) {
    return build + "/web-process";
  }
  const GlibText folder(
      g_build_filename(programFolder.c_str(), VASTREL_PAGE_WRITER_DIR_FROM_BIN, nullptr));
  return GlibText(g_canonicalize_filename(folder.get(), nullptr)).get();
}

}  // namespace

std::string pageWriterFolder() {
  const std::string program = programPath();
  if (program.empty()) return {};
  const std::string folder = folderFor(GlibText(g_path_get_dirname(program.c_str())).get());
  const GlibText library(g_build_filename(folder.c_str(), kPageWriterLibrary, nullptr));
  return g_file_test(library.get(), G_FILE_TEST_IS_REGULAR) ? folder : std::string();
}
