#pragma once

#include <string>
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

// The references (href and src) of one fragment to files of the course in the working folder:
// those that name no file, cannot load from a written page, or go to the web.
void checkReferences(const std::string& file, const PageContent& content, const DocumentBase& base,
                     std::vector<Finding>& findings);
