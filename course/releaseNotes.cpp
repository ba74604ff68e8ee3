#include "releaseNotes.h"

#include <glib.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

// The first version within a heading's first two words, as a changelog heads its entries
// ("Version 3.1.2", "2.0rc1", "1.4.0 (2023-01-02)"): numbers joined by dots; empty when there is
// none.
std::vector<unsigned> versionIn(std::string_view heading) {
  size_t wordsBefore = 0;
  for (size_t i = 0; i < heading.size() && wordsBefore < 2; ++i) {
    if (heading[i] == ' ') ++wordsBefore;
    if (!g_ascii_isdigit(heading[i]) || (i > 0 && g_ascii_isdigit(heading[i - 1]))) continue;
    std::vector<unsigned> version;
    size_t at = i;
    while (at < heading.size() && g_ascii_isdigit(heading[at])) {
      unsigned number = 0;
      while (at < heading.size() && g_ascii_isdigit(heading[at])) {
        number = number * 10 + static_cast<unsigned>(heading[at++] - '0');
      }
      version.push_back(number);
      if (at + 1 < heading.size() && heading[at] == '.' && g_ascii_isdigit(heading[at + 1])) ++at;
    }
    if (version.size() >= 2) return version;
  }
  return {};
}

}  // namespace

bool namesAVersion(std::string_view title) {
  // A title that opens with a number is a numbered section's ("5.1. Lists"), unless the number is
  // all of it ("6.1.0").
  if (!title.empty() && g_ascii_isdigit(title[0])) {
    const bool onlyAVersion = std::all_of(title.begin(), title.end(), [](char c) {
      return g_ascii_isalnum(c) || c == '.' || c == '-';
    });
    return onlyAVersion && !title.ends_with('.') && !versionIn(title).empty();
  }
  return !versionIn(title).empty();
}

bool isReleaseNotes(const PageContent& content) {
  constexpr size_t kFewest = 4;
  size_t down = 0;
  size_t up = 0;
  std::vector<unsigned> last;
  for (const TextRange& heading : content.headings) {
    std::vector<unsigned> version = versionIn(content.textOf(heading));
    if (version.empty()) continue;
    if (!last.empty() && version != last) ++(version < last ? down : up);
    last = std::move(version);
  }
  return down >= kFewest && down > 2 * up;
}
