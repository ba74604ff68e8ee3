#include "desktopRecorder.h"

#include <glib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

std::filesystem::path& recorderHome() {
  static std::filesystem::path home;
  return home;
}

void writeFile(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

}  // namespace

void installDesktopRecorder() {
  gchar* made = g_dir_make_tmp("vastrel-desktop-XXXXXX", nullptr);
  const std::filesystem::path home = made;
  g_free(made);
  recorderHome() = home;
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(recorderHome(), ignored);
  });

  const std::filesystem::path script = home / "record.sh";
  writeFile(script, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + (home / "received").string() + "'\n");
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  const char* types = "x-scheme-handler/https;x-scheme-handler/mailto;application/zip;";
  writeFile(home / "data/applications/vastrel-recorder.desktop",
            "[Desktop Entry]\nType=Application\nName=Recorder\nNoDisplay=true\nExec=" +
                script.string() + " %u\nMimeType=" + types + "\n");
  std::ostringstream defaults;
  defaults << "[Default Applications]\n";
  for (const char* type :
       {"x-scheme-handler/https", "x-scheme-handler/mailto", "application/zip"}) {
    defaults << type << "=vastrel-recorder.desktop\n";
  }
  writeFile(home / "config/mimeapps.list", defaults.str());

  g_setenv("HOME", home.c_str(), TRUE);
  g_setenv("XDG_CONFIG_HOME", (home / "config").c_str(), TRUE);
  g_setenv("XDG_DATA_HOME", (home / "data").c_str(), TRUE);
  g_setenv("XDG_CACHE_HOME", (home / "cache").c_str(), TRUE);
  g_setenv("XDG_STATE_HOME", (home / "state").c_str(), TRUE);
}

std::vector<std::string> takeFilesLeftInHome() {
  const std::filesystem::path& home = recorderHome();
  const std::set<std::filesystem::path> recorders = {
      home / "record.sh", home / "received", home / "data/applications/vastrel-recorder.desktop",
      home / "config/mimeapps.list"};
  std::vector<std::string> left;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(home, ignored)) {
    if (!entry.is_directory() && !recorders.contains(entry.path())) {
      left.push_back(std::filesystem::relative(entry.path(), home).string());
    }
  }
  for (const std::string& file : left) std::filesystem::remove(home / file, ignored);
  return left;
}

std::vector<std::string> desktopReceived() {
  std::vector<std::string> lines;
  std::ifstream file(recorderHome() / "received");
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

void clearDesktopReceived() { std::filesystem::remove(recorderHome() / "received"); }
