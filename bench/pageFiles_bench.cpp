// Time to read page files of growing size, for each kind of content that takes its own path
// through decoding and line ends. Time per byte should stay flat as the size doubles: a step
// that grows faster than the file shows as a rising figure. Then readFile against
// `cat FILE > /dev/null` on the same file from a warm cache, and readFile's time per MiB at
// 1, 4 and 16 MiB; `page_files_bench cat` prints that part alone.
// `page_files_bench assemble FOLDER PAGE...` times the program's own assembly of each page of the
// course in FOLDER (head, body and end read and decoded, the placeholder filled), up to the texts
// handed to the view; `make bench` reads it.
// Prints figures; never fails.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "../pages/PagePresentation.h"
#include "../pages/pieceSchedule.h"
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

double seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The best of several runs: on a shared machine the fastest run is the one least disturbed.
double best(int runs, const std::function<void()>& work) {
  double fastest = seconds(work);
  for (int run = 1; run < runs; ++run) fastest = std::min(fastest, seconds(work));
  return fastest;
}

void cat(const std::string& path) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const char* argv[] = {"cat", path.c_str(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "cat", &actions, nullptr, const_cast<char**>(argv), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
  }
  posix_spawn_file_actions_destroy(&actions);
}

void againstCat(const TempFolder& course, const Content& content) {
  constexpr size_t kMiBs = 100;
  constexpr int kRuns = 7;
  const std::string path = course.path() + "/HTML/page.html";
  writeFile(path, content, kMiBs * kMiB);
  cat(path);  // into the cache
  // Starting cat costs the same whatever the file; it is left out, so that the figure is cat's
  // reading alone.
  const double start = best(kRuns, [] { cat("/dev/null"); });
  const double catSeconds = best(kRuns, [&] { cat(path); }) - start;
  const double readSeconds = best(kRuns, [] { readFile("HTML/page.html"); });
  std::printf("readFile against cat, %zu MiB of %s from a warm cache, best of %d\n", kMiBs,
              content.name, kRuns);
  std::printf("  %-24s  %.1f MiB/s\n", "cat FILE > /dev/null", kMiBs / catSeconds);
  std::printf("  %-24s  %.1f MiB/s\n", "readFile", kMiBs / readSeconds);
  std::printf("  %-24s  %.3f ms\n", "starting cat (left out)", start * 1e3);

  std::printf("readFile time per MiB of body\n");
  for (const size_t mib : {1, 4, 16}) {
    writeFile(path, content, mib * kMiB);
    const double took = best(static_cast<int>(64 / mib) + 3, [] { readFile("HTML/page.html"); });
    std::printf("  %-24s  %.3f ms/MiB\n", (std::to_string(mib) + " MiB").c_str(),
                took * 1e3 / static_cast<double>(mib));
  }
}

// Keeps what the assembly writes, so that the figure ends where the view's part begins.
class KeptDocument final : public HtmlDocument {
 public:
  void writeln(std::string text) override {
    if (sources.empty()) firstCallBytes += text.size();
  }
  void writelnFrom(std::unique_ptr<TextSource> text) override {
    sources.push_back(std::move(text));
  }
  void setBodyBorderStyle(const std::string&) override {}
  void close() override {}
  void scrollToElement(const std::string&) override {}

  // What the view's first script call carries of the text read as it goes, as the writer takes
  // it: what is left of the first piece's budget after the texts before it.
  void takeFirstPiece() {
    if (sources.empty()) return;
    sources.front()->next(kFirstPieceBytes - std::min(firstCallBytes, kFirstPieceBytes));
  }
  void takeAll() {
    for (const auto& source : sources) {
      // In pieces of a few megabytes, as the writer's grow to on a large page.
      while (!source->done()) source->next(4 * 1024 * 1024);
    }
  }

  size_t firstCallBytes = 0;
  std::vector<std::unique_ptr<TextSource>> sources;
};

class KeepingView final : public HtmlView {
 public:
  void navigate(const std::string&) override {}
  std::shared_ptr<HtmlDocument> document() override {
    last = std::make_shared<KeptDocument>();
    return last;
  }
  std::shared_ptr<KeptDocument> last;
};

void assemble(const char* folder, char** pages, int count) {
  constexpr int kRuns = 5;
  if (chdir(folder) != 0) {
    std::perror(folder);
    return;
  }
  KeepingView view;
  PagePresentation presentation(view, [](const std::string&) {});
  // The first figure is the program's part of what comes before the first content: the files
  // read and the page assembled up to its first script call. The second is all of the page's
  // text read, most of it while the engine works on the pieces before.
  std::printf(
      "assembly of the course's pages (readFile and assembly), best of %d: to the first\n"
      "script call, and all of it\n",
      kRuns);
  for (int page = 0; page < count; ++page) {
    const std::string address = std::string("about:blank?page:") + pages[page];
    const double first = best(kRuns, [&] {
      presentation.htmlDocDocumentComplete(address);
      view.last->takeFirstPiece();
    });
    const double all = best(kRuns, [&] {
      presentation.htmlDocDocumentComplete(address);
      view.last->takeAll();
    });
    std::printf("  %-24s  %.3f ms  %.3f ms\n", pages[page], first * 1e3, all * 1e3);
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace std::string_literals;
  if (argc > 2 && std::string_view(argv[1]) == "assemble") {
    assemble(argv[2], argv + 3, argc - 3);
    return 0;
  }
  const bool catOnly = argc > 1 && std::string_view(argv[1]) == "cat";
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
  if (catOnly) {
    againstCat(course, contents.front());
    return 0;
  }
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
  againstCat(course, contents.front());
  return 0;
}
