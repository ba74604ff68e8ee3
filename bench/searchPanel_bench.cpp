// The search in the window over a large course (bench/searchCourse.py): from a key in the entry to
// the list of results rebuilt, rows and labels included (drawing follows with the next frame).
// Run under Xvfb by `make bench-search`; prints figures, never fails.
#include <gtk/gtk.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "../shell/Unit1.h"
#include "../tests/gui/GuiHarness.h"
#include "../view/rendering.h"

namespace {

constexpr double kMedianMs = 20;
constexpr double kP90Ms = 50;

double percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(fraction * static_cast<double>(values.size() - 1))];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || chdir(argv[1]) != 0) {
    std::fprintf(stderr, "usage: search_panel_bench COURSE\n");
    return 2;
  }
  chooseRenderers();
  gtk_init();
  TForm1 form;
  gtk_window_present(form.window());
  form.courseSearch.open();
  if (!waitFor([&] { return form.courseSearch.isReady(); }, 60)) return 1;
  const std::vector<std::string> queries = {
      "star",    "night sky",  "planet orbit horizon", "tele", "co", "constellation", "caf\xc3\xa9",
      "STRASSE", "noel comet", "angstrom mirror focus"};
  std::vector<double> times;
  // The entry emptied, which lists every page, and the first key typed from that list.
  std::vector<double> toContents;
  std::vector<double> fromContents;
  GtkEditable* entry = GTK_EDITABLE(form.courseSearch.entry());
  const auto timed = [&](const std::string& text, std::vector<double>& into) {
    const auto key = std::chrono::steady_clock::now();
    gtk_editable_set_text(entry, text.c_str());
    into.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - key).count());
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
  };
  for (int round = 0; round < 10; ++round) {
    for (const std::string& query : queries) {
      for (size_t typed = 1; typed <= query.size(); ++typed) {
        const std::string text = query.substr(0, typed);
        // A multi-byte character is one key.
        if (typed < query.size() && (static_cast<unsigned char>(query[typed]) & 0xc0) == 0x80) {
          continue;
        }
        timed(text, times);
      }
      timed("", toContents);
      timed(query.substr(0, 1), fromContents);
    }
  }
  const double median = percentile(times, 0.5);
  const double p90 = percentile(times, 0.9);
  std::printf("%-34s %9.2f ms   target <= %.0f ms   %s\n", "key to list rebuilt, median", median,
              kMedianMs, median <= kMedianMs ? "PASS" : "FAIL");
  std::printf("%-34s %9.2f ms   target <= %.0f ms   %s\n", "key to list rebuilt, 90th", p90, kP90Ms,
              p90 <= kP90Ms ? "PASS" : "FAIL");
  std::printf("  over %zu keys in the window\n", times.size());
  std::printf("%-34s %9.2f ms\n", "entry emptied to every page, median",
              percentile(toContents, 0.5));
  std::printf("%-34s %9.2f ms\n", "first key from that list, median",
              percentile(fromContents, 0.5));
  return 0;
}
