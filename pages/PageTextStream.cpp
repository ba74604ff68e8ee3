#include "PageTextStream.h"

#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <utility>

#include "../text/decodeText.h"
#include "PageFileError.h"
#include "pieceSchedule.h"

namespace {

// How much more to read at a time once the file has outgrown the size it had when opened.
constexpr size_t kGrowthChunk = 64 * 1024;

std::string causeOf(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return "File not found";
    case EACCES:
    case EPERM:
      return "Access denied";
    default:
      return g_strerror(error);
  }
}

// The line ends in bytes, a CR LF one; afterReturn tells whether the bytes before ended in a CR.
size_t lineEndsIn(std::string_view bytes, bool& afterReturn) {
  size_t ends = 0;
  for (const char byte : bytes) {
    if (byte == '\r' || (byte == '\n' && !afterReturn)) ++ends;
    afterReturn = byte == '\r';
  }
  return ends;
}

}  // namespace

PageTextStream::PageTextStream(const std::string& openPath, const std::string& fileName)
    : fileName_(fileName) {
  // O_NONBLOCK so that a FIFO or device named like a page cannot stall the window before the
  // regular-file check below refuses it.
  fd_ = open(openPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd_ < 0) throw PageFileError(causeOf(errno), fileName);
  struct stat info {};
  const bool statted = fstat(fd_, &info) == 0;
  const int error = errno;
  const char* refused = !statted                 ? nullptr
                        : S_ISDIR(info.st_mode)  ? "Is a folder"
                        : !S_ISREG(info.st_mode) ? "Not a regular file"
                                                 : nullptr;
  if (!statted || refused) {
    close(fd_);
    throw PageFileError(refused ? refused : causeOf(error), fileName);
  }
  expectedSize_ = static_cast<size_t>(info.st_size);
  if (pageFilesMayBeUtf8()) return;
  // Any other character set is converted as a whole, as it is read.
  try {
    readUntilAvailable(std::numeric_limits<size_t>::max());
    buffer_ = decodePageText(std::move(buffer_));
  } catch (const PageFileError&) {
    close(fd_);
    throw;
  } catch (const std::exception& error) {
    close(fd_);
    throw PageFileError(error.what(), fileName);
  }
  encoding_ = Encoding::Utf8;
}

PageTextStream::~PageTextStream() { close(fd_); }

void PageTextStream::readChunk(size_t size) {
  if (taken_ > 0) {
    buffer_.erase(0, taken_);
    taken_ = 0;
  }
  const size_t start = buffer_.size();
  buffer_.resize(start + size);
  size_t filled = 0;
  while (filled < size) {
    const ssize_t got = read(fd_, buffer_.data() + start + filled, size - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      buffer_.resize(start + filled);
      throw PageFileError(causeOf(errno), fileName_);
    }
    if (got == 0) {
      atEnd_ = true;
      break;
    }
    filled += static_cast<size_t>(got);
  }
  buffer_.resize(start + filled);
  readSoFar_ += filled;
}

void PageTextStream::readUntilAvailable(size_t wanted) {
  while (!atEnd_ && available() < wanted) {
    // One byte more than the file holds, so that its end shows without a read of its own.
    const size_t left = expectedSize_ > readSoFar_ ? expectedSize_ - readSoFar_ : 0;
    readChunk(std::min(wanted - available(), std::max(left + 1, kGrowthChunk)));
  }
}

void PageTextStream::learnEncoding(size_t ascii, size_t take) {
  // A piece that is not UTF-8, short of a character cut at its end, settles it at once.
  const std::string_view rest = unread().substr(ascii, take - ascii);
  const std::string_view whole = rest.substr(0, withoutCutCharacter(rest));
  const size_t valid = validUtf8Length(whole);
  if (valid < whole.size()) {
    settleWindows1252(ascii + valid);
    return;
  }
  // Everything before was ASCII: the rest of the file decides.
  readUntilAvailable(std::numeric_limits<size_t>::max());
  const std::string_view after = unread().substr(ascii);
  const size_t validAfter = validUtf8Length(after);
  if (validAfter < after.size()) {
    settleWindows1252(ascii + validAfter);
  } else {
    encoding_ = Encoding::Utf8;
  }
}

void PageTextStream::settleWindows1252(size_t invalid) {
  encoding_ = Encoding::Windows1252;
  bool afterReturn = givenEndsInReturn_;
  const size_t lineEnds = lineEndsGiven_ + lineEndsIn(unread().substr(0, invalid), afterReturn);
  notUtf8_ = NotUtf8At{readSoFar_ - available() + invalid, 1 + static_cast<int>(lineEnds)};
}

std::string PageTextStream::next(size_t budget) {
  // A piece that held only the LF of a CR LF comes to nothing: the next is read on.
  std::string piece;
  while (piece.empty() && !done()) piece = nextRead(budget);
  return piece;
}

std::string PageTextStream::nextRead(size_t budget) {
  budget = std::max<size_t>(budget, 1);
  readUntilAvailable(budget);
  size_t take = std::min(budget, available());
  if (encoding_ == Encoding::NotYetKnown) {
    const size_t ascii = asciiPrefixLength(unread().substr(0, take));
    if (ascii < take) learnEncoding(ascii, take);
  }
  if (encoding_ == Encoding::Utf8) take = pieceEnd(unread(), 0, take);
  const std::string_view raw = unread().substr(0, take);
  // Only a piece that more may follow counts towards the line of a byte further on.
  const bool last = atEnd_ && take == available();
  if (encoding_ == Encoding::NotYetKnown && !last) {
    lineEndsGiven_ += lineEndsIn(raw, givenEndsInReturn_);
  }
  std::string piece;
  if (encoding_ == Encoding::Windows1252) {
    piece = windows1252ToUtf8(raw);
  } else if (taken_ == 0 && take == buffer_.size()) {
    // All that was read, as when the whole file is asked for: no copy.
    piece = std::exchange(buffer_, {});
    take = 0;
  } else {
    piece = raw;
  }
  taken_ += take;
  // A file read to its size may have ended there: one read more tells.
  if (available() == 0 && !atEnd_ && readSoFar_ >= expectedSize_) readChunk(kGrowthChunk);
  lines_.convert(piece);
  if (done()) lines_.finish(piece);
  return piece;
}
