#pragma once

#include <string>

// The engine keeps its sandbox's run-time files in the user's runtime folder. Where the session
// provides none, GLib would put them under the home's cache, which would outlive the program; this
// gives the engine a private folder instead. The engine also asks GStreamer which media it plays,
// for a link to a course file of a type it does not know itself (a zip, a style sheet, a PDF), and
// GStreamer keeps its plugin registry in the home's cache: it gets a private folder in the runtime
// folder. Both folders go, and their variables are unset again, with this object; a runtime folder
// or a registry the user names is used as it is.
class RuntimeFolder {
 public:
  RuntimeFolder();
  ~RuntimeFolder();
  RuntimeFolder(const RuntimeFolder&) = delete;
  RuntimeFolder& operator=(const RuntimeFolder&) = delete;

 private:
  std::string scratch_;
  std::string mediaRegistry_;
};
