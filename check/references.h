#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "../course/pageContent.h"
#include "findings.h"

// How the written document resolves what its fragments refer to.
struct DocumentBase {
  // The base address, "" when the document has none it can use: a page's own address,
  // about:blank?..., resolves no relative address.
  std::string address;
  // The head has a $prgmURL, which could have given one.
  bool headHasPlaceholder;
};

// A link to a section of the page it is on, by the section's name as the address gives it.
using SectionLink = std::function<void(const FoundLink& link, const std::string& section)>;

// The references (href and src) of the fragments of the course in the working folder, read as the
// engine reads them: those to files of the course that name no file, cannot load from a written
// page, or go to the web. Links to a section of their own page go to the caller. Each address of a
// course file is looked up once. Pages may be checked on several threads at once.
class ReferenceCheck {
 public:
  ReferenceCheck();

  void check(const std::string& file, const PageContent& content, const DocumentBase& base,
             const SectionLink& sectionLink, std::vector<Finding>& findings);

 private:
  enum class Lookup { Found, NotFound, Outside };
  struct CourseFile {
    Lookup lookup;
    std::string named;  // for a message: relative to the course folder when inside it
  };

  void checkOne(const std::string& file, const FoundLink& reference, bool isLink,
                const DocumentBase& base, const SectionLink& sectionLink,
                std::vector<Finding>& findings);
  const CourseFile& courseFile(const std::string& address);

  std::string root_;
  std::string folderAddress_;  // where a "#section" resolved against $prgmURL leads
  std::mutex courseFilesLock_;
  std::unordered_map<std::string, CourseFile> courseFiles_;
};
