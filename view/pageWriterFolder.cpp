#include "pageWriterFolder.h"

#include <glib.h>

#include "writeAhead.h"

namespace {

std::string programFolder() {
  gchar* program = g_file_read_link("/proc/self/exe", nullptr);
  if (!program) return {};
  gchar* folder = g_path_get_dirname(program);
  std::string result = folder;
  g_free(folder);
  g_free(program);
  return result;
}

// A program run from the build, the tests among them, uses the build's library; an installed
// one, whatever its prefix, the library installed with it.
std::string folderFor(const std::string& program) {
  const std::string build = VASTREL_BUILD_DIR;
  if (program == build || program.starts_with(build + "/")) return build + "/web-process";
  gchar* folder = g_build_filename(program.c_str(), VASTREL_PAGE_WRITER_DIR_FROM_BIN, nullptr);
  gchar* canonical = g_canonicalize_filename(folder, nullptr);
  std::string result = canonical;
  g_free(canonical);
  g_free(folder);
  return result;
}

}  // namespace

std::string pageWriterFolder() {
  const std::string program = programFolder();
  if (program.empty()) return {};
  const std::string folder = folderFor(program);
  gchar* library = g_build_filename(folder.c_str(), kPageWriterLibrary, nullptr);
  const bool found = g_file_test(library, G_FILE_TEST_IS_REGULAR);
  g_free(library);
  return found ? folder : std::string();
}
