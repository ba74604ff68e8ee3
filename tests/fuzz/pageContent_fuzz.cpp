// Page text and links as the crawl, the search and the check read them from a page file: whatever
// the file holds, what comes out is UTF-8, the text is single-spaced, the headings lie in it, and
// every reference names a line of the file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "../../course/pageContent.h"
#include "../../text/decodeText.h"
#include "../../text/lineEnds.h"
#include "fuzzCheck.h"
#include "wellFormedUtf8.h"

namespace {

bool sameReferences(const std::vector<FoundLink>& a, const std::vector<FoundLink>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
    return x.href == y.href && x.line == y.line;
  });
}

void checkReferences(const std::vector<FoundLink>& references, int lines) {
  int previous = 1;
  for (const FoundLink& reference : references) {
    check(wellFormedUtf8(reference.href), "an address is UTF-8");
    check(reference.line >= 1 && reference.line <= lines, "a reference's line is in the file");
    check(reference.line >= previous, "references come in the order of their lines");
    previous = reference.line;
  }
}

void checkText(const PageContent& content) {
  const std::string& text = content.text;
  check(wellFormedUtf8(text), "the text is UTF-8");
  check(text.find_first_of("\t\n\f\r") == std::string::npos, "white space in the text is spaces");
  check(text.find("  ") == std::string::npos, "no two spaces follow each other");
  check(text.empty() || (text.front() != ' ' && text.back() != ' '), "the text is trimmed");

  size_t previousEnd = 0;
  for (const TextRange& heading : content.headings) {
    check(heading.begin >= previousEnd && heading.begin <= heading.end,
          "headings come in order, one after the other");
    check(heading.end <= text.size(), "a heading lies in the text");
    const std::string_view words =
        std::string_view(text).substr(heading.begin, heading.end - heading.begin);
    check(wellFormedUtf8(words), "a heading is whole characters");
    check(words.empty() || (words.front() != ' ' && words.back() != ' '), "a heading is trimmed");
    previousEnd = heading.end;
  }
  for (size_t i = 0; i < content.h1s.size(); ++i) {
    check(content.h1s[i] < content.headings.size(), "an h1 is one of the headings");
    check(i == 0 || content.h1s[i - 1] < content.h1s[i], "the h1s come in order");
  }
}

}  // namespace

// The fragment as readFile gives it: decoded to UTF-8 (in the C locale, Windows-1252 where not
// UTF-8), each line ended by one CR.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string fragment = decodePageText(std::string(reinterpret_cast<const char*>(data), size));
  endLinesWithCarriageReturns(fragment);
  const int lines =
      std::max(1, static_cast<int>(std::count(fragment.begin(), fragment.end(), '\r')));

  const PageContent content = parsePageFragment(fragment);
  checkText(content);
  checkReferences(content.links, lines);
  checkReferences(content.sources, lines);
  check(wellFormedUtf8(content.base), "the base address is UTF-8");
  check(content.base.empty() ||
            std::any_of(content.links.begin(), content.links.end(),
                        [&](const FoundLink& l) { return l.href == content.base; }),
        "the base address is one of the links");

  const PageContent linksOnly = parsePageFragment(fragment, PageReading::LinksOnly);
  check(sameReferences(linksOnly.links, content.links) &&
            sameReferences(linksOnly.sources, content.sources) && linksOnly.base == content.base,
        "reading only the links finds the same links");
  check(linksOnly.text.empty(), "reading only the links keeps no text");
  return 0;
}
