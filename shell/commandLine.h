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
};

inline constexpr int kExitUsage = 2;

// Reads `vastrel [OPTION…] [COURSE]`. Needs no display.
StartUp parseCommandLine(int argc, char** argv);
