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
        TextCase{"whiteSpace", "  <p>\r one \r\r two </p>  ", "one two"},
        TextCase{"metaCharsetIgnored", "<meta charset=\"iso-8859-1\"><p>caf\xc3\xa9</p>",
                 "caf\xc3\xa9"},
        TextCase{"brokenMarkup", "<p>open <b>bold <i>both</p> after", "open bold both after"}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(PageContent, MarksHeadingsAndTheFirstH1) {
  const PageContent content =
      parsePageFragment("<h2>Intro</h2><p>text</p><h1>The <em>title</em></h1><h1>Second</h1>");
  ASSERT_EQ(content.headings.size(), 3u);
  const auto heading = [&](size_t i) {
    return content.text.substr(content.headings[i].begin,
                               content.headings[i].end - content.headings[i].begin);
  };
  EXPECT_EQ(heading(0), "Intro");
  EXPECT_EQ(heading(1), "The title");
  EXPECT_EQ(heading(2), "Second");
  EXPECT_EQ(content.firstH1, 1);

  // One with no text at the end lies at the end of the text, which is trimmed.
  const PageContent emptyLast = parsePageFragment("<p>text</p><h1><img src=\"logo.png\"></h1>");
  ASSERT_EQ(emptyLast.headings.size(), 1u);
  EXPECT_EQ(emptyLast.text, "text");
  EXPECT_EQ(emptyLast.headings[0].begin, 4u);
  EXPECT_EQ(emptyLast.headings[0].end, 4u);
}

TEST(PageContent, ReadsAWindows1252PageAsTheViewerDoes) {
  TempFolder course;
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
  EXPECT_EQ(content.base, "course:///c/");
  ASSERT_EQ(content.sources.size(), 2u);
  EXPECT_EQ(content.sources[0].href, "a.png");
  EXPECT_EQ(content.sources[0].line, 3);
  EXPECT_EQ(content.sources[1].href, "HTML\\b.js");
  EXPECT_EQ(content.links.size(), 3u);

  // A tag left open at the end is on the last line.
  const PageContent open = parsePageFragment("<p>a</p>\r<img src=\"x\r");
  ASSERT_EQ(open.sources.size(), 1u);
  EXPECT_EQ(open.sources[0].line, 2);
}

}  // namespace
