// Time to read page files of growing size, for each kind of content that takes its own path
// through decoding and line ends. Time per byte should stay flat as the size doubles: a step
// that grows faster than the file shows as a rising figure. Prints figures; never fails.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "../pages/readFile.h"
#include "../tests/TempFolder.h"

namespace {

constexpr size_t kMiB = size_t{1} << 20;

struct Content {
  const char* name;
  std::string pattern;  // repeated to the file's size
  std::string last;     // then this, at the very end
};

void writeFile(const std::string& path, const Content& content, size_t size) {
  std::string chunk;
  while (chunk.size() < kMiB) chunk += content.pattern;
  chunk.resize(kMiB);
  std::ofstream file(path, std::ios::binary);
  for (size_t written = 0; written < size; written += kMiB) file << chunk;
  file << content.last;
}

}  // namespace

int main() {
  using namespace std::string_literals;
  const std::vector<Content> contents = {
      {"UTF-8 lines", "<p>Une le\xc3\xa7on tr\xc3\xa8s longue, ligne apr\xc3\xa8s ligne.</p>\n",
       ""},
      {"Windows-1252 lines",
       "<p>Une le\xe7on tr\xe8s longue, \x93ligne\x94 apr\xe8s ligne.</p>\r\n", ""},
      {"UTF-8, one bad byte at the end", "<p>caf\xc3\xa9</p>\n", "\xff"},
      {"empty lines", "\n", ""},
      {"one line", "a", ""},
      {"NUL bytes", "\0"s, ""},
  };
  TempFolder course;
  course.write("HTML/page.html", "");
  std::printf("%-32s %8s %10s %10s\n", "content", "MiB", "ms", "ns/byte");
  for (const Content& content : contents) {
    for (const size_t mib : {25, 50, 100, 200}) {
      writeFile(course.path() + "/HTML/page.html", content, mib * kMiB);
      const auto start = std::chrono::steady_clock::now();
      readPageSetFile("HTML/page.html");
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      std::printf("%-32s %8zu %10.0f %10.2f\n", content.name, mib, took.count() * 1e3,
                  took.count() * 1e9 / static_cast<double>(mib * kMiB));
    }
  }
  return 0;
}
