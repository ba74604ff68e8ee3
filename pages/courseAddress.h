#pragma once

#include <optional>
#include <string>
#include <string_view>

// The program's read-only scheme for files of the working folder. A written about:blank document
// may not load file:// addresses, so the page set refers to its files through this scheme.
inline constexpr std::string_view kCourseScheme = "course";

// The working folder, read anew each time: the folder the scheme serves.
std::string workingFolder();

// "course://" + the folder's absolute path, percent-encoded, with a trailing "/".
std::string courseAddressOf(const std::string& folder);

// The absolute path an address of the scheme names, decoded, "\" taken as "/" and "." and ".."
// resolved, whether or not anything is there; nothing for any other address.
std::optional<std::string> coursePathOf(std::string_view address);

// The real path of the regular or other file an address of the scheme names, when it lies inside
// root; nothing for any other address. "\" counts as a separator, as in page sets written for
// Windows; "." and ".." are resolved, and symbolic links must not lead out of root.
std::optional<std::string> courseFilePath(std::string_view address, const std::string& root);

// The MIME type the course scheme serves a file of the course with, from its name.
std::string courseFileMimeType(const std::string& path);
