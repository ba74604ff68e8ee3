#pragma once

#include <cstdint>
#include <optional>

// Tells from regular probes of the page, each a script call that needs an answer, whether the
// page has stopped answering: the engine itself notices only when it asks something. Times are
// monotonic, in microseconds.
class HangWatch {
 public:
  // unanswered: how long a probe may stay out before the page counts as not answering. tellAfter:
  // how long before the reader is told.
  HangWatch(std::int64_t unanswered, std::int64_t tellAfter);

  // The number of a probe to send now, or none while one is still out.
  std::optional<unsigned> probe(std::int64_t now);
  void answered(unsigned probe);
  // The engine's own word, is-web-process-responsive.
  void engineReports(bool responsive);
  // A new document or web process: the probe out is no longer awaited.
  void forget();

  bool notAnswering(std::int64_t now) const;
  // The reader is to be told: not answering for a while, and the reader has not chosen to wait.
  bool tellReader(std::int64_t now) const;
  // The reader waits: not told again until the page has answered and stopped again.
  void wait() { waiting_ = true; }

 private:
  std::int64_t unanswered_;
  std::int64_t tellAfter_;
  unsigned probes_ = 0;
  std::optional<unsigned> out_;
  std::int64_t sentAt_ = 0;
  bool engineResponsive_ = true;
  bool waiting_ = false;
};
