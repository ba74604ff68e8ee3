/*
 * Turns a folder into a course address and such an address back into a path. coursePathOf works on
 * the text alone; courseFilePath passes its result on to the disk and gives a path only if its
 * real form lies within the real root.
 */
#include "courseAddress.h"

#include <gio/gio.h>

#include "../text/GlibText.h"
#include "../text/folderPaths.h"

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
  // Cut before decoding, so that "%23" stays part of a file name.
  rest = rest.substr(0, rest.find_first_of("?#"));
  if (rest.empty() || rest.front() != '/') return std::nullopt;  // a host part names no file here

  // A decoded NUL makes the unescape fail, which refuses the address.
  const GlibText decoded(g_uri_unescape_segment(rest.data(), rest.data() + rest.size(), nullptr));
  if (!decoded) return std::nullopt;
  std::string path(decoded.get());
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  const GlibText lexical(g_canonicalize_filename(path.c_str(), "/"));
  return std::string(lexical.get());
}

std::optional<std::string> courseFilePath(std::string_view address, const std::string& root) {
  const auto lexical = coursePathOf(address);
  if (!lexical) return std::nullopt;
  const std::string realRoot = realPathOf(root);
  if (realRoot.empty()) return std::nullopt;
  // Either spelling of root will do, as root may itself lead through a symbolic link.
  if (!isWithin(*lexical, realRoot) && !isWithin(*lexical, root)) return std::nullopt;
  const std::string real = realPathOf(*lexical);
  if (real.empty() || !isWithin(real, realRoot)) return std::nullopt;
  return real;
}

std::string courseFileMimeType(const std::string& path) {
  const GlibText type(g_content_type_guess(path.c_str(), nullptr, 0, nullptr));
  const GlibText mime(g_content_type_get_mime_type(type.get()));
  return mime ? mime.get() : "application/octet-stream";
}
