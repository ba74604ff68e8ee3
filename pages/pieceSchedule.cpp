#include "pieceSchedule.h"

#include <algorithm>

#include "../text/decodeText.h"

size_t pieceBudget(unsigned call) {
  // Four times larger each call: 64 KiB, 256 KiB, then 1 MiB pieces.
  size_t budget = kFirstPieceBytes;
  for (unsigned i = 0; i < call && budget < kLargestPieceBytes; ++i) budget *= 4;
  return std::min(budget, kLargestPieceBytes);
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
