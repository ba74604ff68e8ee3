/*
 * Keeps at most one probe out and judges the page by that probe's age and the engine's own report.
 */
#include "hangWatch.h"

HangWatch::HangWatch(std::int64_t unanswered, std::int64_t tellAfter)
    : unanswered_(unanswered), tellAfter_(tellAfter) {}

std::optional<unsigned> HangWatch::probe(std::int64_t now) {
  if (out_) return std::nullopt;
  out_ = ++probes_;
  sentAt_ = now;
  return out_;
}

void HangWatch::answered(unsigned probe) {
  // Numbers tell a late answer from the current one: with probe 4 forgotten and 5 out, an answer
  // to 4 changes nothing.
  if (out_ != probe) return;
  out_.reset();
  waiting_ = false;
}

void HangWatch::engineReports(bool responsive) {
  engineResponsive_ = responsive;
  if (responsive) waiting_ = false;
}

void HangWatch::forget() {
  out_.reset();
  engineResponsive_ = true;
  waiting_ = false;
}

bool HangWatch::notAnswering(std::int64_t now) const {
  return !engineResponsive_ || (out_ && now - sentAt_ >= unanswered_);
}

bool HangWatch::tellReader(std::int64_t now) const {
  return !waiting_ && (!engineResponsive_ || (out_ && now - sentAt_ >= tellAfter_));
}
