#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "../text/lineEnds.h"
#include "HtmlView.h"

// Where a file's bytes first fail to be UTF-8: the byte's offset, and its line from 1, with line
// ends counted as readFile ends them (LF, CR LF, or CR alone).
struct NotUtf8At {
  size_t offset;
  int line;
};

// A page file read as readFile reads it (decoded, every line ended by one carriage return), in
// pieces as they are asked for, so that the start of a long page can go into the view while the
// rest is still unread. Whether the file is UTF-8 or Windows-1252 is known only from all of it,
// but ASCII reads the same in both: the file is read to its end only once a piece holds a byte
// outside ASCII that does not already show the file is not UTF-8.
class PageTextStream final : public TextSource {
 public:
  // Opens the file; throws PageFileError naming the cause and fileName, as readFile does.
  PageTextStream(const std::string& openPath, const std::string& fileName);
  ~PageTextStream() override;
  PageTextStream(const PageTextStream&) = delete;
  PageTextStream& operator=(const PageTextStream&) = delete;

  // Throws PageFileError when reading fails.
  std::string next(size_t budget) override;
  bool done() const override { return atEnd_ && available() == 0; }
  size_t left() const override {
    return available() + (atEnd_ || expectedSize_ < readSoFar_ ? 0 : expectedSize_ - readSoFar_);
  }
  // Set once the text given shows the file is not UTF-8, and so read as Windows-1252; never for a
  // file of another character set than UTF-8.
  const std::optional<NotUtf8At>& firstNotUtf8() const { return notUtf8_; }

 private:
  enum class Encoding { NotYetKnown, Utf8, Windows1252 };

  size_t available() const { return buffer_.size() - taken_; }
  std::string_view unread() const { return std::string_view(buffer_).substr(taken_); }
  // Reads until `wanted` bytes are unread, or the file ends.
  void readUntilAvailable(size_t wanted);
  void readChunk(size_t size);
  std::string nextRead(size_t budget);
  // Of the next `take` bytes, the first `ascii` are ASCII.
  void learnEncoding(size_t ascii, size_t take);
  // The file is Windows-1252: its first byte that is not UTF-8 is that far into what is unread.
  void settleWindows1252(size_t invalid);

  int fd_ = -1;
  std::string fileName_;
  // The file's size when it was opened; it may grow or shrink while it is read.
  size_t expectedSize_ = 0;
  size_t readSoFar_ = 0;
  bool atEnd_ = false;
  // Bytes read, of which the first taken_ have been given.
  std::string buffer_;
  size_t taken_ = 0;
  Encoding encoding_ = Encoding::NotYetKnown;
  // The line ends in the ASCII given while the encoding was not yet known, and whether the last
  // byte given was a CR, whose LF may start the next piece.
  size_t lineEndsGiven_ = 0;
  bool givenEndsInReturn_ = false;
  std::optional<NotUtf8At> notUtf8_;
  CarriageReturnLines lines_;
};
