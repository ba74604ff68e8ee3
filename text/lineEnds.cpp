#include "lineEnds.h"

#include <cstring>

void CarriageReturnLines::convert(std::string& piece) {
  if (piece.empty()) return;
  const char last = piece.back();
  // In place: every line end becomes at most one byte, so what is written never overtakes what is
  // read.
  char* const begin = piece.data();
  const char* const end = begin + piece.size();
  char* out = begin;
  const char* line = begin;
  while (line < end) {
    const auto* feed = static_cast<const char*>(std::memchr(line, '\n', end - line));
    const char* stop = feed ? feed : end;
    if (out != line) std::memmove(out, line, stop - line);
    out += stop - line;
    if (!feed) break;
    // Only bytes of this line, or the piece before, are still as they were read.
    const bool afterReturn = feed > line ? feed[-1] == '\r' : line == begin && lastByte_ == '\r';
    if (!afterReturn) *out++ = '\r';
    line = feed + 1;
  }
  piece.resize(static_cast<size_t>(out - begin));
  lastByte_ = last;
}

void CarriageReturnLines::finish(std::string& lastPiece) {
  if (lastByte_ != '\n' && lastByte_ != '\r') lastPiece.push_back('\r');
  lastByte_ = '\n';
}

void endLinesWithCarriageReturns(std::string& text) {
  CarriageReturnLines lines;
  lines.convert(text);
  lines.finish(text);
}
