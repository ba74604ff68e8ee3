#pragma once

#include <string>
#include <vector>

// What the course check found, in the compiler's terms, so that editors and CI read it.
enum class Severity { Error, Warning, Note };

struct Finding {
  std::string file;  // relative to the course folder: "HTML/homepage.html"
  int line;          // from 1
  Severity severity;
  std::string message;
};

struct CheckReport {
  size_t pagesChecked = 0;
  std::vector<Finding> findings;

  size_t count(Severity severity) const;
};

// One line a finding, `FILE:LINE: error|warning|note: message`, then the summary line.
std::string formatText(const CheckReport& report);
// The same as one JSON object: the counts, and the findings in order.
std::string formatJson(const CheckReport& report);

// 0 when there are no errors, 1 when there are.
int exitStatusOf(const CheckReport& report);
