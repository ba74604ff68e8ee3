/*
 * Gives the tests a throwaway home in which a small script is the default application for links
 * and chosen file types, and notes what it is asked to open. Installing comes first: it sets the
 * folder and the list of the recorder's own files, which the other functions read. What the
 * program hands to the desktop is then read from the script's notes, and what it writes is
 * whatever the list lacks.
 */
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

// What the home holds once the recorder is installed.
std::set<std::string>& recorderFiles() {
  static std::set<std::string> files;
  return files;
}

void writeFile(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

std::set<std::string> filesUnder(const std::filesystem::path& folder) {
  std::set<std::string> files;
  std::error_code error;
  // A folder that is missing or cannot be read gives an empty set instead of an exception.
  // Directories are not listed, so an empty one goes unnoticed.
  for (auto entry = std::filesystem::recursive_directory_iterator(folder, error);
       entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
    if (!entry->is_directory()) files.insert(entry->path().lexically_relative(folder).string());
  }
  return files;
}

}  // namespace

void installDesktopRecorder() {
  gchar* made = g_dir_make_tmp("vastrel-desktop-XXXXXX", nullptr);
  const std::filesystem::path home = made;
  g_free(made);
  recorderHome() = home;
  // The path's static was made just before this is registered, so it is destroyed after the
  // handler has used it.
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(recorderHome(), ignored);
  });

  const std::filesystem::path script = home / "record.sh";
  writeFile(script, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + (home / "received").string() + "'\n");
  // The desktop entry runs the script directly, so it must be executable.
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  std::vector<std::string> types{"x-scheme-handler/https", "x-scheme-handler/mailto"};
  types.insert(types.end(), std::begin(kRecordedFileTypes), std::end(kRecordedFileTypes));
  std::ostringstream handled;
  std::ostringstream defaults;
  defaults << "[Default Applications]\n";
  for (const std::string& type : types) {
    handled << type << ";";
    defaults << type << "=vastrel-recorder.desktop\n";
  }
  writeFile(home / "data/applications/vastrel-recorder.desktop",
            "[Desktop Entry]\nType=Application\nName=Recorder\nNoDisplay=true\nExec=" +
                script.string() + " %u\nMimeType=" + handled.str() + "\n");
  writeFile(home / "config/mimeapps.list", defaults.str());
  // Taken after the recorder's files are written; the script's notes do not exist yet and are left
  // out by name later.
  recorderFiles() = filesUnder(home);

  // GLib remembers these folders once it has looked them up, so this must run before the program
  // first asks for them.
  g_setenv("HOME", home.c_str(), TRUE);
  g_setenv("XDG_CONFIG_HOME", (home / "config").c_str(), TRUE);
  g_setenv("XDG_DATA_HOME", (home / "data").c_str(), TRUE);
  g_setenv("XDG_CACHE_HOME", (home / "cache").c_str(), TRUE);
  g_setenv("XDG_STATE_HOME", (home / "state").c_str(), TRUE);
}

std::vector<std::string> desktopReceived() {
  std::vector<std::string> lines;
  std::ifstream file(recorderHome() / "received");
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

// Removing a file that is not there is no error, so this may run before anything was received.
void clearDesktopReceived() { std::filesystem::remove(recorderHome() / "received"); }

std::vector<std::string> filesWrittenInHome() {
  std::vector<std::string> written;
  for (const std::string& file : filesUnder(recorderHome())) {
    if (file != "received" && !recorderFiles().contains(file)) written.push_back(file);
  }
  return written;
}

std::vector<std::string> takeFilesLeftInHome() {
  const std::vector<std::string> left = filesWrittenInHome();
  std::error_code ignored;
  for (const std::string& file : left) std::filesystem::remove(recorderHome() / file, ignored);
  return left;
}
