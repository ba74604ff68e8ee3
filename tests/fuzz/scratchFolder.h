#pragma once

#include <glib.h>
#include <unistd.h>

#include <filesystem>

#include "fuzzCheck.h"

// A fresh folder, by its real path, removed with everything in it at the end; a fuzz target
// builds its scratch course in it and works from there.
class ScratchFolder {
 public:
  ScratchFolder() {
    gchar* made = g_dir_make_tmp("vastrel-fuzz-XXXXXX", nullptr);
    check(made != nullptr, "a scratch folder can be made");
    path_ = std::filesystem::canonical(made);
    g_free(made);
  }
  ~ScratchFolder() {
    if (chdir("/") != 0) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Makes a folder under it the working folder.
  static void enter(const std::filesystem::path& folder) {
    check(chdir(folder.c_str()) == 0, "the scratch course can be entered");
  }

 private:
  std::filesystem::path path_;
};
