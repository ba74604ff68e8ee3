#pragma once

#include <string>
#include <vector>

// What the course check found, in the compiler's terms, so that editors and CI read it.
enum class Severity { Error, Warning, Note };

// What a finding is about, for the summary's counts.
enum class Kind {
  MissingPage,     // a page link whose page cannot be read
  MissingFile,     // a reference to a course file that is not there
  MissingSection,  // a link to a section its page does not have
  NotUtf8,         // a page file read as Windows-1252
  UnreachedPage,   // a page file no link reaches
  WebAddress,      // a web address, not fetched
  Other,
};

struct Finding {
  std::string file;  // relative to the course folder: "HTML/homepage.html"
  int line;          // from 1
  Severity severity;
  std::string message;
  Kind kind = Kind::Other;
};

struct CheckReport {
  size_t pagesChecked = 0;
  std::vector<Finding> findings;

  size_t count(Severity severity) const;
  size_t count(Kind kind) const;
};

// Which findings the text lists: all of them, or only the errors, for a CI log that should show
// them. The summary counts all of them either way.
enum class Listing { Everything, ErrorsOnly };

// One line a finding, `FILE:LINE: error|warning|note: message`, then the summary line: the count
// of each severity, then of each kind found.
std::string formatText(const CheckReport& report, Listing listing = Listing::Everything);
// Everything as one JSON object: the counts of each severity and each kind, and every finding in
// order with its kind.
std::string formatJson(const CheckReport& report);

// 0 when there are no errors, 1 when there are.
int exitStatusOf(const CheckReport& report);
