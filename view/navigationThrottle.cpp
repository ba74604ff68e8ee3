#include "navigationThrottle.h"

NavigationThrottle::NavigationThrottle(unsigned limit, std::int64_t window)
    : limit_(limit), window_(window) {}

bool NavigationThrottle::admit(std::int64_t now, bool byReader) {
  if (byReader) return true;
  while (!tries_.empty() && now - tries_.front() >= window_) tries_.pop_front();
  // Refused tries count too: a page that keeps trying stays held back until it pauses.
  tries_.push_back(now);
  return tries_.size() <= limit_;
}
