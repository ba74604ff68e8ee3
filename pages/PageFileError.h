#pragma once

#include <stdexcept>
#include <string>

// A page file that could not be read: the message names the cause and the file,
// e.g. "File not found: HTML/lesson9.html".
class PageFileError : public std::runtime_error {
 public:
  PageFileError(const std::string& cause, const std::string& fileName)
      : std::runtime_error(cause + ": " + fileName) {}
};
