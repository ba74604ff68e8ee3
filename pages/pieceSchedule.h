#pragma once

#include <cstddef>
#include <string_view>

// How long texts go into a document: in pieces, each in a script call of its own, so that the
// engine lays out and draws what it has between them. The first piece is small, for a first screen
// at once. Each call costs the engine a pass over all the page has, so pieces then grow eightfold,
// but no further than the page, at the pace it took the last one, parses in about a second, nor
// than a few megabytes, as the pace can fall tenfold from one piece to the next: in a call the page
// answers nothing, and two seconds without an answer count as a stuck page.
inline constexpr size_t kFirstPieceBytes = 64 * 1024;
inline constexpr size_t kLargestPieceBytes = 4 * 1024 * 1024;
inline constexpr double kSecondsPerPiece = 1.0;
// Ending the web process and showing a page in a new one takes about this long. A navigation
// waits for a call out only if it is no larger than this and is expected to end sooner.
inline constexpr double kRestartSeconds = 0.3;
inline constexpr size_t kLongestAwaitedPieceBytes = 1024 * 1024;

class PieceSchedule {
 public:
  // The bytes of text the next call may carry.
  size_t budget() const { return budget_; }
  // The call before carried bytes and was answered seconds after it was made.
  void answered(size_t bytes, double seconds);
  // Whether ending the web process and starting again is sooner than waiting for a call of bytes
  // that has been out for seconds.
  bool restartIsSooner(size_t bytes, double secondsOut) const;

 private:
  size_t budget_ = kFirstPieceBytes;
  double bytesPerSecond_ = 0;
};

// Where a piece of text that starts at from and may take budget bytes ends: never inside a UTF-8
// character, and never before from + 1 unless the text ends there.
size_t pieceEnd(std::string_view text, size_t from, size_t budget);
