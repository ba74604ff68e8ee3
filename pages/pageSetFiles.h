#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

// The page set's files as resolveInPageSet finds them, each name resolved once: a crawl meets the
// same names thousands of times. For one pass over a page set that does not change meanwhile.
class PageSetFiles {
 public:
  // The real path of a file inside HTML, or "" and why there is none, as PageFileError puts it.
  struct Resolved {
    std::string realPath;
    std::string error;
  };
  const Resolved& resolve(const std::string& fileName);

  // Whether resolve finds the file. A name its folder does not list is not looked up at all, so
  // that the "#section" of a page link, which pageTarget first tries as part of a file name, costs
  // no look-up of a file that is not there.
  bool holds(const std::string& fileName);

 private:
  bool mayExist(const std::string& fileName);

  std::optional<std::string> folder_;  // the real path of HTML, once asked for
  std::unordered_map<std::string, Resolved> resolved_;
  // The entries of each folder a name leads to, by the folder as the name spells it; nothing for a
  // folder that exists but cannot be listed.
  std::unordered_map<std::string, std::optional<std::unordered_set<std::string>>> listings_;
};
