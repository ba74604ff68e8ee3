#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

// What the HTML parser finds in one fragment of the page set (a body, the head or the end).
struct FoundLink {
  std::string href;  // as written, entities decoded
  int line;          // in the file, from 1
};

struct TextRange {
  size_t begin;
  size_t end;
};

// The text of a link: where it lies in the text, and its href's place in links.
struct LinkText {
  TextRange text;
  size_t link;
};

struct PageContent {
  // Every href (of a, area, or any other element) in document order.
  std::vector<FoundLink> links;
  // Every src (of img, script, iframe or any other element) in document order.
  std::vector<FoundLink> sources;
  // The href of the first base element, or "" when there is none.
  std::string base;
  // The visible text, each run of white space one space: no script, style or comment.
  std::string text;
  // The ranges of text that lie in h1 to h6, in order.
  std::vector<TextRange> headings;
  // The ranges of text that lie in pre elements, in order: listings of code or output.
  std::vector<TextRange> code;
  // For each of these, whether its style sheet highlights it as a program's source.
  std::vector<bool> codeHighlighted;
  // Where each h1 lies in headings, in order.
  std::vector<size_t> h1s;
  // When reading links only: every id, and the name of every a element, which a link's "#section"
  // brings into view.
  std::unordered_set<std::string> sections;
  // The text of each a element with an href, in order.
  std::vector<LinkText> linkTexts;

  std::string_view textOf(const TextRange& range) const {
    return std::string_view(text).substr(range.begin, range.end - range.begin);
  }
};

// Parses a fragment as readFile returns it (UTF-8, lines ended by CR). Never throws on bad HTML:
// the parser recovers as a browser would.
// Threads may parse side by side once preparePageParser has run.
// What a parse keeps: a search needs the text, a check of links the links and their sections.
enum class PageReading { TextAndLinks, LinksOnly };
PageContent parsePageFragment(std::string_view fragment,
                              PageReading reading = PageReading::TextAndLinks);
void preparePageParser();
