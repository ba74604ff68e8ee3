#include "runtimeFolder.h"

#include <glib.h>

#include <cstdlib>
#include <filesystem>

RuntimeFolder::RuntimeFolder() {
  const char* given = std::getenv("XDG_RUNTIME_DIR");
  if (given && *given) return;
  gchar* made = g_dir_make_tmp("vastrel-runtime-XXXXXX", nullptr);
  if (!made) return;
  scratch_ = made;
  g_free(made);
  g_setenv("XDG_RUNTIME_DIR", scratch_.c_str(), TRUE);
}

RuntimeFolder::~RuntimeFolder() {
  if (scratch_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(scratch_, ignored);
}
