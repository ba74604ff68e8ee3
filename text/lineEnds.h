#pragma once

#include <string>

// Line ends LF and CR LF become one CR each, and a last line without one gets it too, over a text
// that may come in pieces: a CR LF split between two pieces is still one line end.
class CarriageReturnLines {
 public:
  // Converts the next piece in place.
  void convert(std::string& piece);
  // After the last piece: ends its last line, if it has one still open.
  void finish(std::string& lastPiece);

 private:
  char lastByte_ = '\n';
};

// The whole text in one piece.
void endLinesWithCarriageReturns(std::string& text);
