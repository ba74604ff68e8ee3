#include "pieceSchedule.h"

#include <algorithm>

#include "../text/decodeText.h"

void PieceSchedule::answered(size_t bytes, double seconds) {
  // A call far short of its budget tells more of its own cost than of the page's pace. One a
  // little short is a piece still: a page's CR LF line ends come out as one character each.
  if (bytes * 2 < budget_ || seconds <= 0) return;
  bytesPerSecond_ = static_cast<double>(bytes) / seconds;
  const auto paced = static_cast<size_t>(bytesPerSecond_ * kSecondsPerPiece);
  budget_ = std::max(kFirstPieceBytes, std::min({budget_ * 8, paced, kLargestPieceBytes}));
}

bool PieceSchedule::restartIsSooner(size_t bytes, double secondsOut) const {
  if (bytes > kLongestAwaitedPieceBytes) return true;
  const double expected = bytesPerSecond_ > 0 ? static_cast<double>(bytes) / bytesPerSecond_ : 0;
  return expected - secondsOut > kRestartSeconds;
}

size_t pieceEnd(std::string_view text, size_t from, size_t budget) {
  if (text.size() - from <= budget) return text.size();
  size_t end = from + budget;
  while (end > from && isUtf8Continuation(text[end])) --end;
  if (end > from) return end;
  // A budget smaller than one character: take the character whole.
  end = from + budget;
  while (end < text.size() && isUtf8Continuation(text[end])) ++end;
  return end;
}
