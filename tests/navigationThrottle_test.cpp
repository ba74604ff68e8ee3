/*
 * Plays sequences of navigation attempts into a NavigationThrottle and checks each verdict in
 * turn. A page may move three times within a second before it is held back, while the reader's own
 * moves are admitted even in the middle of a flood.
 */
#include "../view/navigationThrottle.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The throttle is given microseconds while the table is in milliseconds, so both the window and
// each time are multiplied by this.
constexpr std::int64_t kMs = 1000;

struct Try {
  std::int64_t atMs;
  bool byReader;
  bool admitted;
};

struct Flood {
  const char* name;
  std::vector<Try> tries;
};

class ThrottleNavigations : public testing::TestWithParam<Flood> {};

// Three a second, as the window does.
TEST_P(ThrottleNavigations, HoldsBackFloodsAndNeverTheReader) {
  // Each case gets a new throttle, and its tries must run in order of time, since a verdict
  // depends on those before it.
  NavigationThrottle throttle(3, 1000 * kMs);
  int index = 0;
  for (const Try& t : GetParam().tries) {
    EXPECT_EQ(throttle.admit(t.atMs * kMs, t.byReader), t.admitted) << "try " << index;
    ++index;
  }
}

// Tries held back count too. In the steady flood the second before 1200 ms holds 300, 600 and 900;
// the one at 900 was refused, and without it only two would count and the page would get through.
// After the pause, the second before 1100 ms holds none, so the page may move again.
INSTANTIATE_TEST_SUITE_P(
    Navigations, ThrottleNavigations,
    testing::Values(
        Flood{"OneMoveAfterAPause", {{5000, false, true}}},
        Flood{"SlideshowEveryTwoSeconds",
              {{0, false, true}, {2000, false, true}, {4000, false, true}, {6000, false, true}}},
        Flood{"ShortChainOfRedirects", {{0, false, true}, {20, false, true}, {40, false, true}}},
        Flood{"SelfReloadingPageStopsAtTheFourth",
              {{0, false, true},
               {30, false, true},
               {60, false, true},
               {90, false, false},
               {120, false, false}}},
        Flood{"ReaderGetsThroughAFlood",
              {{0, false, true},
               {10, false, true},
               {20, false, true},
               {30, false, false},
               {40, true, true},
               {50, false, false},
               {60, true, true}}},
        Flood{"SteadyFloodStaysHeldBack",
              {{0, false, true},
               {300, false, true},
               {600, false, true},
               {900, false, false},
               {1200, false, false},
               {1500, false, false},
               {1800, false, false}}},
        Flood{"PageMayMoveAgainOnceItPauses",
              {{0, false, true},
               {10, false, true},
               {20, false, true},
               {30, false, false},
               {1100, false, true}}}),
    [](const testing::TestParamInfo<Flood>& info) { return info.param.name; });

}  // namespace
