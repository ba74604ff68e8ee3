#include "readFile.h"

#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "PageFileError.h"
#include "decodeText.h"
#include "pageSet.h"

namespace {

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

struct FileDescriptor {
  int fd;
  ~FileDescriptor() {
    if (fd >= 0) close(fd);
  }
};

std::string readAllBytes(const std::string& openPath, const std::string& fileName) {
  // O_NONBLOCK so that a FIFO or device named like a page cannot stall the window before the
  // regular-file check below refuses it.
  FileDescriptor file{open(openPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)};
  if (file.fd < 0) throw PageFileError(causeOf(errno), fileName);
  struct stat info {};
  if (fstat(file.fd, &info) != 0) throw PageFileError(causeOf(errno), fileName);
  if (S_ISDIR(info.st_mode)) throw PageFileError("Is a folder", fileName);
  if (!S_ISREG(info.st_mode)) throw PageFileError("Not a regular file", fileName);

  // One byte more than the file, so that the end shows without growing the buffer, and room for
  // the last line's carriage return.
  std::string bytes(static_cast<size_t>(info.st_size) + 1, '\0');
  size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t got = read(file.fd, bytes.data() + filled, bytes.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw PageFileError(causeOf(errno), fileName);
    if (got == 0) break;
    filled += static_cast<size_t>(got);
  }
  const bool full = filled == bytes.size();
  bytes.resize(filled);
  // The buffer filled up: the file grew while it was read, so take the rest as well.
  for (char chunk[65536]; full;) {
    const ssize_t got = read(file.fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw PageFileError(causeOf(errno), fileName);
    if (got == 0) break;
    bytes.append(chunk, static_cast<size_t>(got));
  }
  return bytes;
}

std::string readFileFrom(const std::string& openPath, const std::string& fileName) {
  std::string text;
  try {
    text = decodePageText(readAllBytes(openPath, fileName));
  } catch (const PageFileError&) {
    throw;
  } catch (const std::exception& error) {
    throw PageFileError(error.what(), fileName);
  }
  endLinesWithCarriageReturns(text);
  return text;
}

}  // namespace

void endLinesWithCarriageReturns(std::string& text) {
  // In place: every line end becomes one byte, so what is written never overtakes what is read.
  char* const begin = text.data();
  const char* const end = begin + text.size();
  char* out = begin;
  const char* line = begin;
  while (line < end) {
    const auto* feed = static_cast<const char*>(std::memchr(line, '\n', end - line));
    const char* stop = feed ? feed : end;
    const char* next = feed ? feed + 1 : end;
    if (stop > line && stop[-1] == '\r') --stop;
    if (out != line) std::memmove(out, line, stop - line);
    out += stop - line;
    if (out == end) {
      text.push_back('\r');
      return;
    }
    *out++ = '\r';
    line = next;
  }
  text.resize(static_cast<size_t>(out - begin));
}

std::string readFile(const std::string& fileName) { return readFileFrom(fileName, fileName); }

std::string readPageSetFile(const std::string& fileName) {
  return readFileFrom(resolveInPageSet(fileName), fileName);
}
