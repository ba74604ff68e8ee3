/*
 * Each function opens a PageTextStream, and those that return a string take it in one unlimited
 * piece. Errors name the file as asked for, not its resolved path.
 */
#include "readFile.h"

#include <limits>

#include "PageTextStream.h"
#include "pageSet.h"

std::string readFile(const std::string& fileName) {
  return PageTextStream(fileName, fileName).next(std::numeric_limits<size_t>::max());
}

std::string readPageSetFile(const std::string& fileName) {
  return PageTextStream(resolveInPageSet(fileName), fileName)
      .next(std::numeric_limits<size_t>::max());
}

std::unique_ptr<TextSource> openPageSetFile(const std::string& fileName) {
  return std::make_unique<PageTextStream>(resolveInPageSet(fileName), fileName);
}
