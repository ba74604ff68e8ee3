#pragma once

#include <optional>
#include <string>

// What the command line asks of this start.
struct StartUp {
  // Set when the program ends before any window: after --help, --version or a bad command line.
  std::optional<int> exitStatus;
  // What to print on standard output and standard error before that.
  std::string output;
  std::string error;
  // The course folder to start in; empty for the current folder.
  std::string courseFolder;
  // --check: the course is checked, with its findings in JSON when json is set; no window opens.
  // quiet: the text lists the errors only, before the summary; JSON keeps everything.
  bool check = false;
  bool json = false;
  bool quiet = false;
};

inline constexpr int kExitUsage = 2;

// Reads `vastrel [OPTION…] [COURSE]`. Needs no display. With --check and no COURSE, the course is
// the current folder, which must then hold one.
StartUp parseCommandLine(int argc, char** argv);
