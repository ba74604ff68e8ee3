/*
 * Checks what parsePageFragment() takes out of a piece of HTML: the readable text, and the
 * headings, code listings, links, sources and sections found in it. Headings, listings and link
 * texts are ranges into that one text, so the tests cut them out of it to compare them. Tables of
 * cases cover the text and the headings' permalinks, and single tests cover the lists and how they
 * refer to each other. One test goes through readPageSetFile() first, to include the decoding of a
 * page file.
 */
#include "../course/pageContent.h"

#include <gtest/gtest.h>

#include "../pages/readFile.h"
#include "TempFolder.h"

namespace {

struct TextCase {
  const char* name;
  const char* html;
  const char* text;
};

class PageText : public testing::TestWithParam<TextCase> {};

TEST_P(PageText, IsWhatTheReaderSees) {
  EXPECT_EQ(parsePageFragment(GetParam().html).text, GetParam().text);
}

// Runs of white space become one space and the ends are trimmed, but a no-break space is kept as a
// character. Block elements part words while inline ones with text don't, so "thr<b>ee</b>" stays
// "three". The text is read as UTF-8 whatever a meta element says.
INSTANTIATE_TEST_SUITE_P(
    Fragments, PageText,
    testing::Values(
        TextCase{"scriptAndStyle",
                 "<style>p { color: red }</style><p>one</p><script>var two = '<p>';</script>"
                 "<p>three</p>",
                 "one three"},
        TextCase{"comment", "a<!-- hidden -->b", "ab"},
        TextCase{"entities", "<p>caf&eacute; &amp; &#x3A9; &lt;tag&gt;&nbsp;x</p>",
                 "caf\xc3\xa9 & \xce\xa9 <tag>\xc2\xa0x"},
        TextCase{"blocksSeparateWords", "<li>one</li><li>two</li><p>thr<b>ee</b></p>",
                 "one two three"},
        // A separator its style sheet draws, as "Gtk ▸ Button"; an element with text joins.
        TextCase{"emptyElementSeparatesWords",
                 "<h1><a>Gtk</a><span class=\"sep\"></span>Button</h1><p>x<i></i><b>y</b>z</p>",
                 "Gtk Button x yz"},
        TextCase{"whiteSpace", "  <p>\r one \r\r two </p>  ", "one two"},
        TextCase{"metaCharsetIgnored", "<meta charset=\"iso-8859-1\"><p>caf\xc3\xa9</p>",
                 "caf\xc3\xa9"},
        TextCase{"brokenMarkup", "<p>open <b>bold <i>both</p> after", "open bold both after"}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(PageContent, MarksHeadingsAndTheH1s) {
  const PageContent content =
      parsePageFragment("<h2>Intro</h2><p>text</p><h1>The <em>title</em></h1><h1>Second</h1>");
  ASSERT_EQ(content.headings.size(), 3u);
  const auto heading = [&](size_t i) {
    // Ranges are byte offsets with the end excluded, while substr() takes a length, hence the
    // subtraction.
    return content.text.substr(content.headings[i].begin,
                               content.headings[i].end - content.headings[i].begin);
  };
  EXPECT_EQ(heading(0), "Intro");
  EXPECT_EQ(heading(1), "The title");
  EXPECT_EQ(heading(2), "Second");
  // These are indexes into headings, not ranges: the h2 is number 0, the two h1s are 1 and 2.
  EXPECT_EQ(content.h1s, (std::vector<size_t>{1, 2}));

  // One with no text at the end lies at the end of the text, which is trimmed.
  const PageContent emptyLast = parsePageFragment("<p>text</p><h1><img src=\"logo.png\"></h1>");
  ASSERT_EQ(emptyLast.headings.size(), 1u);
  EXPECT_EQ(emptyLast.text, "text");
  // "text" is four bytes long, so an empty range at 4 is the last valid place. A begin beyond that
  // would make substr() throw.
  EXPECT_EQ(emptyLast.headings[0].begin, 4u);
  EXPECT_EQ(emptyLast.headings[0].end, 4u);
}

// Both strings are compared because a dropped permalink must be missing from the page's text as
// well as from the heading's range.
struct TitleCase {
  const char* name;
  const char* html;
  const char* heading;  // as the page's first heading reads
  const char* text;     // the page's text
};

class HeadingText : public testing::TestWithParam<TitleCase> {};

// A heading's permalink, a link whose text is one mark at its end, is no part of its text.
TEST_P(HeadingText, ReadsAsATitle) {
  const PageContent content = parsePageFragment(GetParam().html);
  ASSERT_FALSE(content.headings.empty());
  const TextRange range = content.headings[0];
  EXPECT_EQ(content.text.substr(range.begin, range.end - range.begin), GetParam().heading);
  EXPECT_EQ(content.text, GetParam().text);
}

// The white space around a dropped mark goes with it, so "Install #" reads "Install", and an emoji
// with its variation selector still counts as one mark. A letter, a digit or two marks may belong
// to the title and stay, as does a mark that is outside a link, before the title or in a
// paragraph.
INSTANTIATE_TEST_SUITE_P(
    Permalinks, HeadingText,
    testing::Values(
        TitleCase{"sphinxPilcrow",
                  "<h1>json \xe2\x80\x94 JSON encoder<a class=\"headerlink\" href=\"#json\">"
                  "\xc2\xb6</a></h1><p>Text</p>",
                  "json \xe2\x80\x94 JSON encoder", "json \xe2\x80\x94 JSON encoder Text"},
        TitleCase{"hashAfterASpace", "<h2>Install <a href=\"#install\">#</a></h2>", "Install",
                  "Install"},
        TitleCase{"sectionSign", "<h2>Scope<a href=\"#s\"> \xc2\xa7 </a>\n</h2>", "Scope", "Scope"},
        TitleCase{"linkEmoji", "<h3>Links<a href=\"#l\">\xf0\x9f\x94\x97</a></h3>", "Links",
                  "Links"},
        TitleCase{"emojiWithSelector",
                  "<h3>Links<a href=\"#l\">\xf0\x9f\x94\x97\xef\xb8\x8f</a></h3>", "Links",
                  "Links"},
        TitleCase{"markInsideASpan", "<h2>Usage<a href=\"#u\"><span>\xc2\xb6</span></a></h2>",
                  "Usage", "Usage"},
        TitleCase{"markBeforeTheTitle", "<h2><a href=\"#t\">#</a> Title</h2>", "# Title",
                  "# Title"},
        TitleCase{"wordLink", "<h2>See <a href=\"#x\">x</a></h2>", "See x", "See x"},
        TitleCase{"letterLink", "<h2>Appendix <a href=\"#a\">A</a></h2>", "Appendix A",
                  "Appendix A"},
        TitleCase{"digitLink", "<h2>Chapter <a href=\"#c\">1</a></h2>", "Chapter 1", "Chapter 1"},
        TitleCase{"twoMarks", "<h2>Notes<a href=\"#n\">\xc2\xb6\xc2\xb6</a></h2>",
                  "Notes\xc2\xb6\xc2\xb6", "Notes\xc2\xb6\xc2\xb6"},
        TitleCase{"markOutsideALink", "<h2>Notes \xc2\xb6</h2>", "Notes \xc2\xb6",
                  "Notes \xc2\xb6"},
        TitleCase{"markInAParagraph", "<h2>Notes</h2><p>More<a href=\"#m\">\xc2\xb6</a></p>",
                  "Notes", "Notes More\xc2\xb6"}),
    [](const testing::TestParamInfo<TitleCase>& info) { return std::string(info.param.name); });

TEST(PageContent, MarksTheListingsAStyleSheetHighlightsAsSource) {
  const PageContent content = parsePageFragment(
      "<pre>plain output</pre>"
      "<div class=\"highlight-python notranslate\"><div class=\"highlight\"><pre><span "
      "class=\"k\">def</span> f</pre></div></div>"
      "<div class=\"codehilite\"><pre>x = 1</pre></div><pre>after</pre>"
      "<div class=\"fragment\"><div class=\"line\">int x;</div><div class=\"line\">f(x);</div>"
      "</div><p>text</p>");
  ASSERT_EQ(content.code.size(), 5u);
  // One flag for each listing, in the same order. The two nested highlight elements give one
  // listing, and the pre after the codehilite element is false because highlighting ends with the
  // element that carries the class.
  EXPECT_EQ(content.codeHighlighted, (std::vector<bool>{false, true, true, false, true}));
  // Doxygen's fragment is one listing, its lines and nothing after it.
  EXPECT_TRUE(content.textOf(content.code[4]).ends_with("int x; f(x);"))
      << content.textOf(content.code[4]);
}

TEST(PageContent, KeepsEachLinksTextAndAPermalinksAddressWithoutItsText) {
  const PageContent content = parsePageFragment(
      "<h1>Title<a href=\"#top\">\xc2\xb6</a></h1><p>See <a href=\"about:blank?page:other\">the "
      "<b>other</b> page</a><a name=\"n\">here</a>.</p>");
  // The a element with only a name has no href and is not counted as a link.
  ASSERT_EQ(content.links.size(), 2u);
  EXPECT_EQ(content.links[0].href, "#top");
  // The permalink keeps its entry in links, but its mark is not in the text, so there is no range
  // to give it.
  ASSERT_EQ(content.linkTexts.size(), 1u);
  const TextRange range = content.linkTexts[0].text;
  EXPECT_EQ(content.text.substr(range.begin, range.end - range.begin), "the other page");
  // Link texts are fewer than links, so each one carries the index of its link: the first text
  // belongs to link 1, as link 0 is the permalink.
  EXPECT_EQ(content.linkTexts[0].link, 1u);
}

TEST(PageContent, ReadsAWindows1252PageAsTheViewerDoes) {
  TempFolder course;
  // The bytes 0xe9, 0x93 and 0x94 don't form valid UTF-8 here, so the file is read as
  // Windows-1252, where they are an accented e and two curly quotes.
  course.write("HTML/page.html", "<p>Caf\xe9 \x93quoted\x94</p>\r\n<a href=\"x\">x</a>\r\n");
  const PageContent content = parsePageFragment(readPageSetFile("HTML/page.html"));
  EXPECT_EQ(content.text, "Caf\xc3\xa9 \xe2\x80\x9cquoted\xe2\x80\x9d x");
  ASSERT_EQ(content.links.size(), 1u);
  EXPECT_EQ(content.links[0].line, 2);
}

TEST(PageContent, KeepsEveryReferenceWithItsLineAndTheFirstBase) {
  const PageContent content = parsePageFragment(
      "<base href=\"course:///c/\">\r<link href=\"s.css\"><base href=\"other/\">\r"
      "<img src=\"a.png\">\r<script src=\"HTML\\b.js\"></script>");
  // The second base is ignored for this, as in a browser, where the first one with an href counts.
  EXPECT_EQ(content.base, "course:///c/");
  ASSERT_EQ(content.sources.size(), 2u);
  EXPECT_EQ(content.sources[0].href, "a.png");
  EXPECT_EQ(content.sources[0].line, 3);
  // The address is kept as written, backslash included.
  EXPECT_EQ(content.sources[1].href, "HTML\\b.js");
  // The href of both base elements and of the link element count as links, while the src of the
  // image and the script are sources.
  EXPECT_EQ(content.links.size(), 3u);

  // A tag left open at the end is on the last line.
  const PageContent open = parsePageFragment("<p>a</p>\r<img src=\"x\r");
  ASSERT_EQ(open.sources.size(), 1u);
  EXPECT_EQ(open.sources[0].line, 2);
}

// What a link's "#section" can bring into view: any element's id, an a element's name; only a
// check of links needs them.
TEST(PageContent, KeepsTheSectionsWhenReadingLinksOnly) {
  // The names of the input and the map are there to be left out: they are neither ids nor names of
  // an a element.
  const char* fragment =
      "<h2 id=\"intro\">Intro</h2><a name=\"old-anchor\"></a><p id=\"r\xc3\xa9sum\xc3\xa9\">\r"
      "<form><input name=\"q\"></form><map name=\"m\"></map><a href=\"#intro\">up</a>";
  EXPECT_EQ(parsePageFragment(fragment, PageReading::LinksOnly).sections,
            (std::unordered_set<std::string>{"intro", "old-anchor", "r\xc3\xa9sum\xc3\xa9"}));
  // The default reading leaves the set empty, so code that needs sections has to ask for
  // LinksOnly.
  EXPECT_TRUE(parsePageFragment(fragment).sections.empty());
}

}  // namespace
