// The search in the window over a large course (bench/searchCourse.py): from a key in the entry to
// the list of results rebuilt, laid out and drawn: the key's handler, then the window's next frame,
// where a list view makes and lays out its rows. The wait for that frame is left out. Run under
// Xvfb by `make bench-search`; prints figures, never fails.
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

using Clock = std::chrono::steady_clock;

double milliseconds(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

// How long the window's frames take, from the first phase of one to the end of its painting.
class FrameTimes {
 public:
  explicit FrameTimes(GtkWidget* window) : clock_(gtk_widget_get_frame_clock(window)) {
    g_signal_connect_swapped(clock_, "before-paint",
                             G_CALLBACK(+[](FrameTimes* frames) { frames->start_ = Clock::now(); }),
                             this);
    g_signal_connect_data(clock_, "after-paint", G_CALLBACK(+[](FrameTimes* frames) {
                            frames->last_ = Clock::now() - frames->start_;
                            ++frames->count_;
                          }),
                          this, nullptr,
                          static_cast<GConnectFlags>(G_CONNECT_SWAPPED | G_CONNECT_AFTER));
  }
  // The next frame, asked for now, in milliseconds; -1 when none came within a second.
  double next() {
    const int before = count_;
    gdk_frame_clock_request_phase(clock_, GDK_FRAME_CLOCK_PHASE_PAINT);
    if (!waitFor([&] { return count_ > before; }, 1)) return -1;
    return milliseconds(last_);
  }

 private:
  GdkFrameClock* clock_;
  Clock::time_point start_;
  Clock::duration last_{};
  int count_ = 0;
};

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
  FrameTimes frames(GTK_WIDGET(form.window()));
  frames.next();
  const std::vector<std::string> queries = {
      "star",    "night sky",  "planet orbit horizon", "tele", "co", "constellation", "caf\xc3\xa9",
      "STRASSE", "noel comet", "angstrom mirror focus"};
  std::vector<double> times;
  std::vector<double> inHandler;
  // The entry emptied, which lists every page, and the first key typed from that list.
  std::vector<double> toContents;
  std::vector<double> fromContents;
  int framesMissed = 0;
  GtkEditable* entry = GTK_EDITABLE(form.courseSearch.entry());
  // A key: one character typed at the end of the entry, or all of it deleted, as Ctrl+A and
  // BackSpace do; the entry changes once. Setting the text would empty the entry on the way.
  const auto timed = [&](const std::string& typed, std::vector<double>& into) {
    const auto key = Clock::now();
    if (typed.empty()) {
      gtk_editable_delete_text(entry, 0, -1);
    } else {
      int end = static_cast<int>(g_utf8_strlen(gtk_editable_get_text(entry), -1));
      gtk_editable_insert_text(entry, typed.c_str(), -1, &end);
    }
    const double handler = milliseconds(Clock::now() - key);
    const double frame = frames.next();
    if (frame < 0) ++framesMissed;
    into.push_back(handler + std::max(frame, 0.0));
    if (&into == &times) inHandler.push_back(handler);
  };
  for (int round = 0; round < 10; ++round) {
    for (const std::string& query : queries) {
      size_t typed = 0;
      for (size_t end = 1; end <= query.size(); ++end) {
        // A multi-byte character is one key.
        if (end < query.size() && (static_cast<unsigned char>(query[end]) & 0xc0) == 0x80) {
          continue;
        }
        timed(query.substr(typed, end - typed), typed == 0 ? fromContents : times);
        typed = end;
      }
      timed("", toContents);
      // A reader pauses before typing again, and the list is complete by then.
      waitFor([] { return false; }, 0.3);
    }
  }
  const double median = percentile(times, 0.5);
  const double p90 = percentile(times, 0.9);
  std::printf("%-34s %9.2f ms   target <= %.0f ms   %s\n", "key to list rebuilt, median", median,
              kMedianMs, median <= kMedianMs ? "PASS" : "FAIL");
  std::printf("%-34s %9.2f ms   target <= %.0f ms   %s\n", "key to list rebuilt, 90th", p90, kP90Ms,
              p90 <= kP90Ms ? "PASS" : "FAIL");
  std::printf(
      "  over %zu keys in the window; in the key's handler alone: median %.2f ms, 90th %.2f ms\n",
      times.size(), percentile(inHandler, 0.5), percentile(inHandler, 0.9));
  if (framesMissed) std::printf("  %d keys drew no frame within a second\n", framesMissed);
  std::printf("%-34s %9.2f ms\n", "entry emptied to every page, median",
              percentile(toContents, 0.5));
  std::printf("%-34s %9.2f ms\n", "first key from that list, median",
              percentile(fromContents, 0.5));
  return 0;
}
