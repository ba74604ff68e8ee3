// The search over a large course (bench/searchCourse.py): the index's build time, the time from a
// key to the results the list shows, and the index's memory against the text it holds. Prints
// the figures and PASS or FAIL against each target; never a test.
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "../course/searchIndex.h"

namespace {

// Upper limits, met when a figure is equal or below; this one is in seconds, so main multiplies it
// by 1e3 to compare it with milliseconds.
constexpr double kBuildSeconds = 2;
constexpr double kMedianMs = 20;
constexpr double kP90Ms = 50;
// Heap bytes the index keeps per byte of text: 100 MB of text allows 150 MB.
constexpr double kMemoryRatio = 1.5;
constexpr size_t kShownResults = 50;  // as the window shows
// Each round of queries() adds one query to each of five kinds, so 300 in all.
constexpr int kQueriesPerKind = 60;

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Sorts its own copy, so the caller's order stays. The position is rounded down, without
// interpolation: of 10 values, 0.9 gives 8.1 and so the ninth smallest. The values must not be
// empty, or size() - 1 wraps round.
double percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(fraction * static_cast<double>(values.size() - 1))];
}

const char* verdict(bool pass) { return pass ? "PASS" : "FAIL"; }

// Queries as a reader types them; every prefix of each is a key pressed.
std::map<std::string, std::vector<std::string>> queries() {
  const std::vector<std::string> words = {
      "star",   "night", "planet",   "orbit",  "horizon", "telescope", "constellation", "galaxy",
      "meteor", "comet", "twilight", "zenith", "season",  "observer",  "mirror",        "focus"};
  const std::vector<std::string> accented = {"cafe",     "CAFÉ",    "etoile",  "noël",
                                             "angstrom", "STRASSE", "straße",  "fiancee",
                                             "resume",   "senor",   "oresund", "deja"};
  // A fixed seed, so that runs of the same build time the same queries and their figures can be
  // compared.
  std::mt19937 random(5);
  const auto pick = [&](const std::vector<std::string>& from) {
    // Both bounds are inclusive, hence size() - 1; an empty list has no valid range.
    return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
  };
  std::map<std::string, std::vector<std::string>> kinds;
  for (int i = 0; i < kQueriesPerKind; ++i) {
    kinds["one word"].push_back(pick(words));
    kinds["two words"].push_back(pick(words) + " " + pick(words));
    kinds["three words"].push_back(pick(words) + " " + pick(words) + " " + pick(accented));
    const std::string word = pick(words);
    // Cuts to one, two or three letters in turn: "planet" gives "p", "pl" or "pla".
    kinds["prefixes"].push_back(word.substr(0, 1 + i % 3));
    // Odd rounds add a plain word, so half of these queries have two parts.
    kinds["accents"].push_back(pick(accented) + (i % 2 ? " " + pick(words) : ""));
  }
  return kinds;
}

}  // namespace

int main(int argc, char** argv) {
  // The folder is entered first because crawlCourse() is not told where the course is.
  if (argc != 2 || chdir(argv[1]) != 0) {
    std::fprintf(stderr, "usage: search_bench COURSE\n");
    return 2;
  }
  // Read before the build, so that what is already allocated is not charged to the index.
  const size_t heapBefore = mallinfo2().uordblks;
  const auto start = Clock::now();
  // The crawl is inside the timed span, so the build time includes it.
  const SearchIndex index(crawlCourse());
  const double buildMs = msSince(start);
  // The crawl's temporaries are freed by now, and the index is still alive: the difference is what
  // it retains.
  const size_t heapBytes = mallinfo2().uordblks - heapBefore;
  const double textMB = static_cast<double>(index.textBytes()) / 1e6;
  std::printf("Course: %zu pages, %.1f MB of text\n", index.crawl().pages.size(), textMB);
  std::printf("%-34s %9.0f ms   target <= %.0f ms   %s\n", "index build", buildMs,
              kBuildSeconds * 1e3, verdict(buildMs <= kBuildSeconds * 1e3));

  std::vector<double> all;
  size_t queryCount = 0;
  for (const auto& [kind, list] : queries()) {
    std::vector<double> times;
    for (const std::string& query : list) {
      ++queryCount;
      for (size_t typed = 1; typed <= query.size(); ++typed) {
        // A key: the text so far, searched for the list.
        const auto key = Clock::now();
        const std::vector<SearchResult> results =
            index.search(query.substr(0, typed), kShownResults);
        // The clock is read before the results are destroyed, so freeing them is not counted.
        times.push_back(msSince(key));
        // More results than asked for ends the run with 1; a missed target only prints FAIL.
        if (results.size() > kShownResults) return 1;
      }
    }
    std::printf("  %-32s median %6.2f ms   90th %6.2f ms   (%zu keys)\n", kind.c_str(),
                percentile(times, 0.5), percentile(times, 0.9), times.size());
    // Pooled by key, not by kind, so longer queries weigh more in the overall figures.
    all.insert(all.end(), times.begin(), times.end());
  }
  const double median = percentile(all, 0.5);
  const double p90 = percentile(all, 0.9);
  std::printf("%-34s %9.2f ms   target <= %.0f ms   %s\n", "key to results, median", median,
              kMedianMs, verdict(median <= kMedianMs));
  std::printf("%-34s %9.2f ms   target <= %.0f ms   %s\n", "key to results, 90th percentile", p90,
              kP90Ms, verdict(p90 <= kP90Ms));
  std::printf("  over %zu queries, %zu keys\n", queryCount, all.size());
  const double ratio = static_cast<double>(heapBytes) / static_cast<double>(index.textBytes());
  std::printf("%-34s %9.1f MB   %.2fx the text   target <= %.1fx   %s\n", "index memory (heap)",
              static_cast<double>(heapBytes) / 1e6, ratio, kMemoryRatio,
              verdict(ratio <= kMemoryRatio));
  return 0;
}
