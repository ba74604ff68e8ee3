/*
 * Each folder is made only when its variable is unset or empty, and its path member stays empty
 * when none was needed or none could be made. The destructor goes by those members, so it undoes
 * only what the constructor did.
 */
#include "runtimeFolder.h"

#include <glib.h>

#include <filesystem>

#include "ownVariables.h"

namespace {

bool isSet(const char* name) {
  const char* value = g_getenv(name);
  return value && *value;
}

// A new folder inside parent, or "" when none can be made.
std::string makeFolder(const std::string& parent, const std::string& name) {
  // g_mkdtemp writes the finished name over the six X's in place, so pattern holds the real path
  // afterwards.
  std::string pattern = parent + "/" + name + "-XXXXXX";
  return g_mkdtemp(pattern.data()) ? pattern : "";
}

void remove(const std::string& folder) {
  if (folder.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace

RuntimeFolder::RuntimeFolder() {
  if (!isSet("XDG_RUNTIME_DIR")) {
    scratch_ = makeFolder(g_get_tmp_dir(), "vastrel-runtime");
    if (!scratch_.empty()) setOwnVariable("XDG_RUNTIME_DIR", scratch_);
  }
  // GStreamer reads the first of the two that is set.
  if (!isSet("GST_REGISTRY_1_0") && !isSet("GST_REGISTRY")) {
    // Read only after the step above.
    const char* runtime = g_getenv("XDG_RUNTIME_DIR");
    mediaRegistry_ = makeFolder(runtime && *runtime ? runtime : g_get_tmp_dir(), "vastrel-media");
    if (!mediaRegistry_.empty())
      setOwnVariable("GST_REGISTRY_1_0", mediaRegistry_ + "/registry.bin");
  }
}

RuntimeFolder::~RuntimeFolder() {
  if (!mediaRegistry_.empty()) unsetOwnVariable("GST_REGISTRY_1_0");
  if (!scratch_.empty()) unsetOwnVariable("XDG_RUNTIME_DIR");
  remove(mediaRegistry_);
  remove(scratch_);
}
