/*
 * Turns a folder into a course address, and a course address back into a file on disk. The way
 * back has two steps: coursePathOf works on the text alone and gives an absolute path, then
 * courseFilePath resolves that against the file system and holds it to the root. An address that
 * fails either step yields nullopt.
 */
#include "courseAddress.h"

#include <gio/gio.h>

#include <cstdlib>
#include <memory>

namespace {

template <typename T, void (*Free)(void*)>
struct Freed {
  void operator()(T* p) const { Free(p); }
};
using GlibText = std::unique_ptr<char, Freed<char, g_free>>;
using LibcText = std::unique_ptr<char, Freed<char, std::free>>;

// root must not be empty. The separator check keeps siblings out: for root /a/b, /a/b/c is inside
// and /a/bc is not.
bool isInside(std::string_view path, std::string_view root) {
  if (path == root) return true;
  if (path.substr(0, root.size()) != root) return false;
  return root.back() == '/' || (path.size() > root.size() && path[root.size()] == '/');
}

}  // namespace

std::string workingFolder() {
  const GlibText folder(g_get_current_dir());
  return folder.get();
}

std::string courseAddressOf(const std::string& folder) {
  const std::string path = folder + "/";
  const GlibText escaped(g_uri_escape_string(path.c_str(), "!$&'()*+,;=:@/", FALSE));
  return std::string(kCourseScheme) + "://" + escaped.get();
}

std::optional<std::string> coursePathOf(std::string_view address) {
  const std::string prefix = std::string(kCourseScheme) + "://";
  if (address.substr(0, prefix.size()) != prefix) return std::nullopt;
  std::string_view rest = address.substr(prefix.size());
  // Cut before decoding, so that an escaped %3F or %23 stays part of the file name.
  rest = rest.substr(0, rest.find_first_of("?#"));
  if (rest.empty() || rest.front() != '/') return std::nullopt;  // a host part names no file here

  // A decoded NUL makes the unescape fail, which refuses the address.
  const GlibText decoded(g_uri_unescape_segment(rest.data(), rest.data() + rest.size(), nullptr));
  if (!decoded) return std::nullopt;
  std::string path(decoded.get());
  // Done after decoding, so that %5C counts too, and before the path is made canonical, so that
  // /a\..\b folds to /b.
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  const GlibText lexical(g_canonicalize_filename(path.c_str(), "/"));
  return std::string(lexical.get());
}

std::optional<std::string> courseFilePath(std::string_view address, const std::string& root) {
  const auto lexical = coursePathOf(address);
  if (!lexical) return std::nullopt;
  const LibcText realRoot(realpath(root.c_str(), nullptr));
  if (!realRoot) return std::nullopt;
  if (!isInside(*lexical, realRoot.get()) && !isInside(*lexical, root)) return std::nullopt;
  // realpath fails for a missing file and follows symbolic links, so a link inside the root that
  // leads out of it is refused.
  const LibcText real(realpath(lexical->c_str(), nullptr));
  if (!real || !isInside(real.get(), realRoot.get())) return std::nullopt;
  return std::string(real.get());
}

std::string courseFileMimeType(const std::string& path) {
  const GlibText type(g_content_type_guess(path.c_str(), nullptr, 0, nullptr));
  const GlibText mime(g_content_type_get_mime_type(type.get()));
  return mime ? mime.get() : "application/octet-stream";
}
