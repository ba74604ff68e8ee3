#pragma once

#include <glib.h>
#include <glib/gstdio.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// A fresh folder that becomes the working folder for the test's lifetime.
class TempFolder {
 public:
  TempFolder() {
    gchar* previous = g_get_current_dir();
    previous_ = previous;
    g_free(previous);
    gchar* made = g_dir_make_tmp("vastrel-test-XXXXXX", nullptr);
    path_ = made;
    g_free(made);
    enter();
  }
  ~TempFolder() {
    if (chdir(previous_.c_str()) != 0) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  void enter() const {
    if (chdir(path_.c_str()) != 0) throw std::runtime_error("cannot enter " + path_);
  }

  // Writes bytes to a path relative to the folder, making its parents.
  void write(const std::string& relative, std::string_view bytes) const {
    const std::filesystem::path file = std::filesystem::path(path_) / relative;
    std::filesystem::create_directories(file.parent_path());
    g_file_set_contents(file.c_str(), bytes.data(), static_cast<gssize>(bytes.size()), nullptr);
    written_.insert(file);
  }

  // Files in the folder that write() did not put there.
  std::vector<std::string> filesNotWritten() const {
    std::vector<std::string> found;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
      if (!entry.is_directory() && !written_.contains(entry.path())) {
        found.push_back(std::filesystem::relative(entry.path(), path_).string());
      }
    }
    return found;
  }

 private:
  std::string previous_;
  std::string path_;
  // What write() made, which a const folder may still do.
  mutable std::set<std::filesystem::path> written_;
};
