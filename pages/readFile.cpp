#include "readFile.h"

#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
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

  std::string bytes(static_cast<size_t>(info.st_size), '\0');
  size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) bytes.resize(bytes.size() + 4096);
    const ssize_t got = read(file.fd, bytes.data() + filled, bytes.size() - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw PageFileError(causeOf(errno), fileName);
    }
    if (got == 0) break;
    filled += static_cast<size_t>(got);
  }
  bytes.resize(filled);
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
  return withCarriageReturns(text);
}

}  // namespace

std::string withCarriageReturns(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 1);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    const size_t next = end == std::string::npos ? text.size() : end + 1;
    if (end == std::string::npos) end = text.size();
    if (end > start && text[end - 1] == '\r') --end;
    out.append(text, start, end - start);
    out.push_back('\r');
    start = next;
  }
  return out;
}

std::string readFile(const std::string& fileName) { return readFileFrom(fileName, fileName); }

std::string readPageSetFile(const std::string& fileName) {
  return readFileFrom(resolveInPageSet(fileName), fileName);
}
