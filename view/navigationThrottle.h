#pragma once

#include <cstdint>
#include <deque>

// Holds back navigations that nobody asked for when a page makes many of them: a page reloading
// itself, changing its location in a loop, opening windows in a loop. The reader's own always go
// through, so a flood cannot hold the reader on its page.
class NavigationThrottle {
 public:
  // At most limit unrequested navigations within window microseconds go through; while a page
  // keeps trying more often, none does.
  NavigationThrottle(unsigned limit, std::int64_t window);

  // now: a monotonic time in microseconds. byReader: the reader's click or key, or the program's
  // own command, asked for it.
  bool admit(std::int64_t now, bool byReader);

 private:
  unsigned limit_;
  std::int64_t window_;
  // When the page tried, admitted or not, within the last window.
  std::deque<std::int64_t> tries_;
};
