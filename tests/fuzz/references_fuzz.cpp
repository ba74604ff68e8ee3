// The course check's references to files: each finding is one printed line about one reference, and
// for addresses a page writes plainly (no scheme, query, fragment, escape or backslash), a
// reference is an error exactly when the file the engine would load is not a regular file inside
// the course folder, worked out here with std::filesystem. The course here has, besides files,
// every kind of entry that must not load.
#include <glib.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "../../check/references.h"
#include "../../pages/courseAddress.h"
#include "../../pages/pageSet.h"
#include "../../text/decodeText.h"
#include "fuzzCheck.h"
#include "scratchFolder.h"
#include "wellFormedUtf8.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kFile = "HTML/page.html";

// base/course is the working folder; base/outside must not load.
class ScratchCourse {
 public:
  ScratchCourse() {
    const fs::path& base = scratch_.path();
    const fs::path html = base / "course/HTML";
    fs::create_directories(html / "sub");
    fs::create_directories(html / "dir.png");
    fs::create_directories(base / "outside");
    for (const fs::path& file :
         {html / "homepage.html", html / "img.png", html / "sp ace.png", html / "caf\xc3\xa9.png",
          html / "sub/style.css", base / "course/top.txt", base / "outside/secret.png"}) {
      g_file_set_contents(file.c_str(), "", 0, nullptr);
    }
    fs::create_symlink("img.png", html / "in.png");
    fs::create_symlink("../../outside/secret.png", html / "out.png");
    fs::create_symlink("../../outside", html / "away");
    fs::create_symlink("loop.png", html / "loop.png");
    fs::create_symlink("nothing.png", html / "dangling.png");
    fs::create_symlink("/dev/null", html / "null.png");
    root = (base / "course").string();
    ScratchFolder::enter(root);
  }

  std::string root;

 private:
  ScratchFolder scratch_;
};

const ScratchCourse& course() {
  static const ScratchCourse scratch;
  return scratch;
}

std::string trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\n\f\r");
  if (first == std::string_view::npos) return "";
  const size_t last = text.find_last_not_of(" \t\n\f\r");
  return std::string(text.substr(first, last - first + 1));
}

// The folder a relative address starts from, for the bases that lie in the course.
std::optional<fs::path> folderOf(const std::string& base) {
  const std::string address = courseAddressOf(course().root);
  if (base == address) return fs::path(course().root);
  if (base == address + "HTML/") return fs::path(course().root) / "HTML";
  return std::nullopt;
}

// Written plainly: the address is a path, resolved by its dots alone. An empty segment is one to an
// address ("a//../b" is "a/b") and none to a file path.
bool isPlain(const std::string& value) {
  if (value.empty() || value.find("//") != std::string::npos) return false;
  if (value.find_first_of(":?#%\\") != std::string::npos) return false;
  if (std::any_of(value.begin(), value.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; })) {
    return false;
  }
  // A last segment that is empty or dots names a folder, where a trailing "/" counts.
  const std::string last = value.substr(value.rfind('/') + 1);
  return !last.empty() && last != "." && last != "..";
}

// Whether the engine would find a regular file inside the course for a plain address.
bool loads(const fs::path& folder, const std::string& value) {
  const fs::path lexical =
      (value.front() == '/' ? fs::path(value) : folder / value).lexically_normal();
  std::error_code error;
  const fs::path real = fs::canonical(lexical, error);
  if (error || !fs::is_regular_file(real, error)) return false;
  const std::string path = real.string();
  return path.starts_with(course().root + "/");
}

}  // namespace

// The first byte chooses the base address, the rest, read as a page's text, holds one address
// after another, each ended by a NUL, alternately an href and a src.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string root = course().root;
  const unsigned choice = data[0];
  const std::string bases[] = {"", courseAddressOf(root), courseAddressOf(root) + "HTML/",
                               "https://example.org/course/"};
  const DocumentBase base{bases[choice % 4], (choice & 4) != 0};

  const std::string text =
      decodePageText(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  PageContent content;
  std::vector<std::string> written;
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find('\0', at), text.size());
    FoundLink reference;
    reference.href = text.substr(at, end - at);
    reference.line = static_cast<int>(written.size()) + 1;
    (written.size() % 2 == 0 ? content.links : content.sources).push_back(reference);
    written.push_back(reference.href);
    at = end + 1;
  }
  // The base element's own address, which names the folder and no file.
  if ((choice & 8) && !written.empty()) content.base = written.front();

  std::vector<Finding> findings;
  // Sections of the page itself are the caller's to check.
  ReferenceCheck().check(
      kFile, content, base, [](const FoundLink&, const std::string&) {}, findings);

  std::set<int> lines;
  for (const Finding& finding : findings) {
    check(finding.file == kFile, "a finding names the file");
    check(finding.line >= 1 && finding.line <= static_cast<int>(written.size()),
          "a finding is on the line of a reference");
    check(lines.insert(finding.line).second, "one finding at most for a reference");
    check(!finding.message.empty(), "a finding says something");
    // File names are bytes: only an escape in the address can name one that is not UTF-8.
    const std::string& href = written.at(static_cast<size_t>(finding.line) - 1);
    check(href.find('%') != std::string::npos || wellFormedUtf8(finding.message),
          "a message is UTF-8");
  }
  CheckReport report;
  report.findings = findings;
  const std::string printed = formatText(report);
  check(printed.find('\r') == std::string::npos &&
            static_cast<size_t>(std::count(printed.begin(), printed.end(), '\n')) ==
                findings.size() + 1,
        "the check prints one line a finding");

  const auto errorOn = [&](int line) {
    return std::any_of(findings.begin(), findings.end(), [&](const Finding& f) {
      return f.line == line && f.severity == Severity::Error;
    });
  };
  const std::optional<fs::path> folder = folderOf(base.address);
  for (size_t i = 0; i < written.size(); ++i) {
    const int line = static_cast<int>(i) + 1;
    const std::string value = trimmed(written[i]);
    if (value.empty() || value.front() == '#' || isPageAddress(value) ||
        (!content.base.empty() && written[i] == content.base)) {
      check(!lines.contains(line), "no finding for an address that names no file");
      continue;
    }
    if (!isPlain(value)) continue;
    if (base.address.empty()) {
      check(lines.contains(line) && !errorOn(line), "a relative address without a base warns");
    } else if (folder) {
      check(errorOn(line) != loads(*folder, value),
            "an error exactly when the engine finds no file of the course");
    }
  }
  return 0;
}
