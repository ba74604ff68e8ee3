#include "pageContent.h"

#include <glib.h>
#include <libxml/HTMLparser.h>
#include <libxml/SAX2.h>
#include <libxml/parser.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace {

const char* asText(const xmlChar* text) { return reinterpret_cast<const char*>(text); }

bool isOneOf(const char* name, std::initializer_list<const char*> names) {
  for (const char* candidate : names) {
    if (std::strcmp(name, candidate) == 0) return true;
  }
  return false;
}

// Content a browser does not show as text.
bool isHidden(const char* name) {
  return isOneOf(name, {"script", "style", "template", "noscript", "title", "textarea"});
}

// Elements inside a line of text; any other starts or ends a block, which words never cross.
bool isInline(const char* name) {
  return isOneOf(name, {"a",    "abbr",   "b",   "bdi", "bdo",  "cite", "code", "data", "dfn",
                        "em",   "font",   "i",   "kbd", "mark", "q",    "s",    "samp", "small",
                        "span", "strong", "sub", "sup", "time", "u",    "var"});
}

bool isHeading(const char* name) {
  return name[0] == 'h' && name[1] >= '1' && name[1] <= '6' && name[2] == '\0';
}

bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\f' || c == '\r'; }

// Whether a class attribute's list holds the class.
bool hasClass(std::string_view classes, std::string_view wanted) {
  size_t at = 0;
  while (at < classes.size()) {
    while (at < classes.size() && isSpace(classes[at])) ++at;
    size_t end = at;
    while (end < classes.size() && !isSpace(classes[end])) ++end;
    if (classes.substr(at, end - at) == wanted) return true;
    at = end;
  }
  return false;
}

bool isVariationSelector(gunichar c) { return c >= 0xFE00 && c <= 0xFE0F; }

// One character that is neither a letter nor a digit, as a permalink shows: ¶, #, §, 🔗 (with or
// without the selector that asks for its emoji or text form).
bool isSingleMark(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty() || !g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) {
    return false;
  }
  const char* const end = text.data() + text.size();
  const gunichar mark = g_utf8_get_char(text.data());
  const char* rest = g_utf8_next_char(text.data());
  if (rest < end && isVariationSelector(g_utf8_get_char(rest))) rest = g_utf8_next_char(rest);
  return rest == end && !g_unichar_isalnum(mark) && !g_unichar_isspace(mark) &&
         !isVariationSelector(mark);
}

struct Collector {
  htmlParserCtxtPtr context = nullptr;
  PageContent content;
  bool keepText = true;
  bool keepSections = false;
  int hidden = 0;
  int heading = 0;
  int listing = 0;
  bool spacePending = false;
  // Where the text stood as each open inline element began.
  std::vector<size_t> inlineStarts;
  // The link being read: how deep in links, where its text starts, its place in links or -1.
  int link = 0;
  size_t linkStart = 0;
  int linkHref = -1;
  // The last link of the heading being read whose text is a single mark.
  TextRange permalink{0, 0};
  // For each open div, whether it is read as the page's title, and whether that title is still
  // being read: it ends at the div's end or at the first div within it; whether its style
  // sheet highlights a program's source in it; and whether it is a listing of its own.
  struct OpenDiv {
    bool title;
    bool highlights;
    bool listing;
  };
  std::vector<OpenDiv> divs;
  bool divTitleOpen = false;
  int highlighting = 0;

  // A listing within a listing is part of it.
  void startListing() {
    if (listing++ > 0) return;
    content.code.push_back({content.text.size(), content.text.size()});
    content.codeHighlighted.push_back(highlighting > 0);
  }
  void endListing() {
    if (listing > 0 && --listing == 0) content.code.back().end = content.text.size();
  }

  void endDivTitle() {
    divTitleOpen = false;
    if (heading > 0 && --heading == 0) endHeading();
  }

  void append(const char* bytes, int length) {
    std::string& text = content.text;
    const char* const end = bytes + length;
    for (const char* c = bytes; c < end;) {
      if (isSpace(*c)) {
        spacePending = true;
        ++c;
        continue;
      }
      const char* word = c;
      while (c < end && !isSpace(*c)) ++c;
      if (spacePending && !text.empty() && text.back() != ' ') text.push_back(' ');
      spacePending = false;
      text.append(word, static_cast<size_t>(c - word));
    }
  }

  void startHeading(bool h1) {
    std::string& text = content.text;
    if (!text.empty() && text.back() != ' ') text.push_back(' ');
    spacePending = false;
    if (h1) content.h1s.push_back(content.headings.size());
    content.headings.push_back({text.size(), text.size()});
    permalink = {0, 0};
  }

  void startLink(int href) {
    if (link++ > 0) return;
    linkStart = content.text.size();
    linkHref = href;
  }

  void endLink() {
    if (link == 0 || --link > 0) return;
    const std::string_view text = content.text;
    if (text.size() == linkStart) return;
    if (linkHref >= 0) {
      // Without the space that came before the link's first word.
      const size_t begin = text[linkStart] == ' ' ? linkStart + 1 : linkStart;
      content.linkTexts.push_back({{begin, text.size()}, static_cast<size_t>(linkHref)});
    }
    if (heading > 0 && linkStart >= content.headings.back().begin &&
        isSingleMark(text.substr(linkStart))) {
      permalink = {linkStart, text.size()};
    }
  }

  // A heading's own permalink is no part of its title: dropped when nothing follows it.
  void endHeading() {
    std::string& text = content.text;
    if (permalink.end > permalink.begin && permalink.end == text.size()) {
      text.resize(permalink.begin);
      std::vector<LinkText>& links = content.linkTexts;
      if (!links.empty() && links.back().text.begin >= permalink.begin) links.pop_back();
    }
    permalink = {0, 0};
    TextRange& range = content.headings.back();
    range.end = std::max(range.begin, text.size());
    if (range.end > range.begin && text.back() == ' ') --range.end;
  }
};

void startElement(void* data, const xmlChar* tag, const xmlChar** attributes) {
  auto* c = static_cast<Collector*>(data);
  const char* name = asText(tag);
  const bool anchor = std::strcmp(name, "a") == 0;
  int href = -1;
  const char* classes = "";
  for (const xmlChar** a = attributes; a && a[0]; a += 2) {
    if (!a[1]) continue;
    const char* attribute = asText(a[0]);
    if (std::strcmp(attribute, "class") == 0) {
      classes = asText(a[1]);
    } else if (std::strcmp(attribute, "href") == 0) {
      c->content.links.push_back({asText(a[1]), xmlSAX2GetLineNumber(c->context)});
      if (anchor && href < 0) href = static_cast<int>(c->content.links.size() - 1);
      if (std::strcmp(name, "base") == 0 && c->content.base.empty()) c->content.base = asText(a[1]);
    } else if (std::strcmp(attribute, "src") == 0) {
      c->content.sources.push_back({asText(a[1]), xmlSAX2GetLineNumber(c->context)});
    } else if (c->keepSections &&
               (std::strcmp(attribute, "id") == 0 ||
                (std::strcmp(attribute, "name") == 0 && std::strcmp(name, "a") == 0))) {
      c->content.sections.insert(asText(a[1]));
    }
  }
  // Where the text lies matters only to a parse that keeps it.
  if (!c->keepText) return;
  if (isHidden(name)) ++c->hidden;
  if (isInline(name)) {
    c->inlineStarts.push_back(c->content.text.size());
  } else {
    c->spacePending = true;
  }
  if (isHeading(name) && c->heading++ == 0) c->startHeading(name[1] == '1');
  // A generator may write the title as a div of its own before any heading, as Doxygen does:
  // "Gtk::Box Class Reference", above headings that every class page shares, and the groups it is
  // in below. After a heading, such a div titles a note or a link to the next page.
  if (std::strcmp(name, "div") == 0) {
    if (c->divTitleOpen) c->endDivTitle();
    const bool title = hasClass(classes, "title") && c->content.headings.empty();
    // Doxygen writes a listing as a fragment of lines, each a div, and highlights it.
    const bool listing = hasClass(classes, "fragment");
    // As Pygments and Python-Markdown mark what they highlight.
    const bool highlights =
        hasClass(classes, "highlight") || hasClass(classes, "codehilite") || listing;
    c->divs.push_back({title, highlights, listing});
    c->highlighting += highlights;
    if (listing) c->startListing();
    if (title) {
      c->divTitleOpen = true;
      c->heading = 1;
      c->startHeading(true);
    }
  }
  if (anchor) c->startLink(href);
  if (std::strcmp(name, "pre") == 0) c->startListing();
}

void endElement(void* data, const xmlChar* tag) {
  auto* c = static_cast<Collector*>(data);
  if (!c->keepText) return;
  const char* name = asText(tag);
  if (isHidden(name) && c->hidden > 0) --c->hidden;
  if (!isInline(name)) {
    c->spacePending = true;
  } else if (!c->inlineStarts.empty()) {
    // An empty element between words is there to be styled, as a separator its style sheet
    // draws: "Soup", a separator, "Session" read as one word would be no word of either.
    if (c->inlineStarts.back() == c->content.text.size()) c->spacePending = true;
    c->inlineStarts.pop_back();
  }
  if (std::strcmp(name, "a") == 0) c->endLink();
  if (isHeading(name) && c->heading > 0 && --c->heading == 0) c->endHeading();
  if (std::strcmp(name, "div") == 0 && !c->divs.empty()) {
    if (c->divs.back().title && c->divTitleOpen) c->endDivTitle();
    c->highlighting -= c->divs.back().highlights;
    if (c->divs.back().listing) c->endListing();
    c->divs.pop_back();
  }
  if (std::strcmp(name, "pre") == 0) c->endListing();
}

void characters(void* data, const xmlChar* text, int length) {
  auto* c = static_cast<Collector*>(data);
  if (c->keepText && c->hidden == 0) c->append(asText(text), length);
}

void ignored(void*, const xmlChar*, int) {}

}  // namespace

void preparePageParser() { xmlInitParser(); }

PageContent parsePageFragment(std::string_view fragment, PageReading reading) {
  // readFile ends lines with CR, which the parser does not count as line ends.
  std::string input(fragment);
  for (char& c : input) {
    if (c == '\r') c = '\n';
  }
  const auto lineEnds = std::count(input.begin(), input.end(), '\n');
  const int lastLine = static_cast<int>(lineEnds) + (input.empty() || input.back() == '\n' ? 0 : 1);
  htmlSAXHandler sax{};
  sax.startElement = startElement;
  sax.endElement = endElement;
  sax.characters = characters;
  sax.cdataBlock = ignored;  // the content of script and style
  Collector collector;
  collector.keepText = reading == PageReading::TextAndLinks;
  collector.keepSections = reading == PageReading::LinksOnly;
  // The text is never longer than the fragment; what is left over goes at the end.
  if (collector.keepText) collector.content.text.reserve(input.size());
  // The text is UTF-8 already, whatever a meta element in it says.
  htmlParserCtxtPtr context =
      htmlCreatePushParserCtxt(&sax, &collector, nullptr, 0, nullptr, XML_CHAR_ENCODING_UTF8);
  if (!context) return {};
  collector.context = context;
  htmlCtxtUseOptions(context, HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                                  HTML_PARSE_NONET | HTML_PARSE_IGNORE_ENC);
  htmlParseChunk(context, input.data(), static_cast<int>(input.size()), 1);
  htmlFreeParserCtxt(context);
  // The parser gives a tag the line it has reached at the tag's end, which for one left open at
  // the end is past the last line.
  for (auto* references : {&collector.content.links, &collector.content.sources}) {
    for (FoundLink& reference : *references) reference.line = std::min(reference.line, lastLine);
  }
  std::string& text = collector.content.text;
  if (!text.empty() && text.back() == ' ') text.pop_back();
  // A heading with no text at the very end began after that space.
  for (auto* ranges : {&collector.content.headings, &collector.content.code}) {
    for (TextRange& range : *ranges) {
      range.begin = std::min(range.begin, text.size());
      range.end = std::min(range.end, text.size());
    }
  }
  text.shrink_to_fit();
  return std::move(collector.content);
}
