#pragma once

#include <string>

// The engine keeps its sandbox's run-time files in the user's runtime folder. Where the session
// provides none, GLib would put them under the home's cache, which would outlive the program; this
// gives the engine a private folder instead, removed when the program ends.
class RuntimeFolder {
 public:
  RuntimeFolder();
  ~RuntimeFolder();
  RuntimeFolder(const RuntimeFolder&) = delete;
  RuntimeFolder& operator=(const RuntimeFolder&) = delete;

 private:
  std::string scratch_;
};
