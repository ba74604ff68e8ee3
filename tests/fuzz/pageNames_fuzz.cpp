// Addresses to files: whatever an address names, the page assembly reads only regular files inside
// the folder "HTML", and the course scheme serves only real paths inside the course folder. The
// page set here has, besides pages, every kind of entry that must not be read.
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "../../pages/PageFileError.h"
#include "../../pages/courseAddress.h"
#include "../../pages/pageSet.h"
#include "../../pages/readFile.h"
#include "fuzzCheck.h"
#include "scratchFolder.h"

namespace {

namespace fs = std::filesystem;

// base/course is the working folder; base/outside and base/course/secret.html must stay unread.
class ScratchCourse {
 public:
  ScratchCourse() {
    const fs::path& base = scratch_.path();
    const fs::path html = base / "course/HTML";
    fs::create_directories(html / "sub");
    // A folder with a page's name: it resolves inside the set, yet reading it must fail.
    fs::create_directories(html / "dir.html");
    fs::create_directories(base / "outside");
    page(html / "homepage.html", "home\n", "home\r");
    // A lone E9 byte is not valid UTF-8, so it is read as Windows-1252 and becomes C3 A9; the CR
    // LF becomes one CR.
    page(html / "a.html", "caf\xe9\r\n", "caf\xc3\xa9\r");
    page(html / "sub/b.html", "b", "b\r");
    write(base / "course/secret.html", "secret");
    write(base / "outside/secret.html", "secret");
    // Opening a FIFO to read can block until a writer comes, so a reader that opens it without
    // care would hang here.
    check(mkfifo((html / "fifo.html").c_str(), 0600) == 0, "a FIFO can be made");
    fs::create_symlink("/dev/zero", html / "zero.html");
    // Stays in the set, so reading inner.html must give the text of a.html; it needs no entry of
    // its own in pages, which is looked up by real path.
    fs::create_symlink("a.html", html / "inner.html");
    // Leaves "HTML" but not the course: the page assembly must refuse it, while the course scheme
    // may serve it.
    fs::create_symlink("../secret.html", html / "up.html");
    fs::create_symlink("../../outside/secret.html", html / "out.html");
    fs::create_symlink("../../outside", html / "away");
    fs::create_symlink("loop.html", html / "loop.html");
    fs::create_symlink("nothing.html", html / "dangling.html");
    // A second way to the same course, for a root that is not itself a real path.
    fs::create_symlink("course", base / "link");
    root = (base / "course").string();
    linkRoot = (base / "link").string();
    pageSet = html.string();
    ScratchFolder::enter(root);
  }

  // What readPageSetFile gives for each regular file, by its real path.
  std::map<std::string, std::string> pages;
  std::string root;
  std::string linkRoot;
  std::string pageSet;

 private:
  static void write(const fs::path& file, std::string_view bytes) {
    g_file_set_contents(file.c_str(), bytes.data(), static_cast<gssize>(bytes.size()), nullptr);
  }
  void page(const fs::path& file, std::string_view bytes, std::string text) {
    write(file, bytes);
    pages[file.string()] = std::move(text);
  }

  ScratchFolder scratch_;
};

// Built on first use and shared by later inputs, because the working folder it sets belongs to the
// whole process.
const ScratchCourse& course() {
  static const ScratchCourse scratch;
  return scratch;
}

// Compares text only, so both paths must be real ones already. The slash keeps "/x/course2" out of
// "/x/course", and a folder is not inside itself.
bool isInside(const std::string& path, const std::string& folder) {
  return path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/';
}

// On an error canonical gives an empty path, which never equals an absolute one, so a missing file
// fails too.
bool isRealPath(const std::string& path) {
  std::error_code error;
  return !path.empty() && path.front() == '/' && fs::canonical(path, error) == path;
}

// The file the page assembly must read for a name, worked out with std::filesystem.
std::optional<std::string> expectedFile(const std::string& name) {
  // The system calls would stop at the NUL and take "HTML/a.html", NUL, "x" for a.html.
  if (name.find('\0') != std::string::npos) return std::nullopt;
  std::error_code error;
  // Follows links and dots, so "HTML/sub/../a.html" gives the path of a.html; a loop or a dangling
  // link sets the error. The kind of file is not looked at, so dir.html and fifo.html count as
  // resolved.
  const std::string real = fs::canonical(fs::path(course().root) / name, error).string();
  if (error || !isInside(real, course().pageSet)) return std::nullopt;
  return real;
}

void checkNamesFile(const PageFileError& error, const std::string& name) {
  if (name.find('\0') != std::string::npos) return;  // what() ends at the NUL
  const std::string_view message(error.what());
  check(message.ends_with(": " + name), "the error names the file");
  // The 2 is the length of the ": " before the name.
  const std::string_view cause = message.substr(0, message.size() - name.size() - 2);
  check(!cause.empty() && cause.find('\n') == std::string_view::npos, "the error names a cause");
}

void checkBodyFile(const std::string& name) {
  check(name.starts_with("HTML/") && name.ends_with(".html"), "a body file is HTML/*.html");

  const std::optional<std::string> expected = expectedFile(name);
  std::optional<std::string> resolved;
  try {
    resolved = resolveInPageSet(name);
  } catch (const PageFileError& error) {
    checkNamesFile(error, name);
  }
  // A throw leaves resolved empty, so this also demands an error for each name that expectedFile
  // refuses.
  check(resolved == expected, "a name resolves to its real path exactly when that is inside");

  try {
    const std::string text = readPageSetFile(name);
    check(resolved && course().pages.contains(*resolved), "only regular files of the set are read");
    check(text == course().pages.at(*resolved), "the file read is the file named");
  } catch (const PageFileError& error) {
    checkNamesFile(error, name);
    // With the checks after a successful read, this makes reading succeed exactly for the real
    // paths in pages.
    check(!resolved || !course().pages.contains(*resolved), "a regular page file is read");
  }
}

void checkPageName(const std::string& address) {
  const std::string part = pagePart(address);
  const std::string name = bodyFileName(part);
  check(part != "about:blank" || name == "HTML/homepage.html", "about:blank is the home page");
  checkBodyFile(name);
  // A name with a fragment may lead to the page before it instead.
  const std::string target = pageTarget(part).bodyFile;
  if (target != name) checkBodyFile(target);
}

// A refusal passes unchecked; only a path that is given out must hold to the rules.
void checkCourseAddress(const std::string& address, const std::string& root) {
  const std::optional<std::string> path = courseFilePath(address, root);
  if (!path) return;
  check(isRealPath(*path), "the scheme serves a real path");
  // Measured against the real root even when the address was resolved with linkRoot.
  check(*path == course().root || isInside(*path, course().root),
        "the scheme serves nothing outside the course folder");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  checkPageName(input);
  checkCourseAddress(input, course().root);
  // With the prefix in place the input is what follows the course's address, so the fuzzer need
  // not find that prefix itself.
  checkCourseAddress(courseAddressOf(course().root) + input, course().root);
  checkCourseAddress(courseAddressOf(course().linkRoot) + input, course().linkRoot);
  return 0;
}
