#include "../course/pageTerms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<uint32_t> positionsOf(const PageTerms& terms, const std::string& word) {
  std::vector<uint32_t> positions;
  const auto [from, to] = terms.matching(word, false);
  for (const PageTerms::Term* term = from; term != to; ++term) terms.positionsOf(*term, positions);
  return positions;
}

TEST(PageTerms, KnowWhereEachWordIsOutsideLinksToOtherPages) {
  // Loop 1, and 2, loop 3, again 4, the 5, LOOP 6, row 7, number 8, loop 9.
  const std::string html =
      "<p>Loop and <a href=\"about:blank?page:other\">loop again</a> the LOOP; row_number "
      "loop</p>";
  const PageContent content = parsePageFragment(html);
  const std::vector<TextRange> links{content.linkTexts.at(0).text};
  const PageTerms terms(content, links);
  // Spellings folded alike are one term, in reading order; the link's words take their places
  // but are not kept.
  EXPECT_EQ(positionsOf(terms, "loop"), (std::vector<uint32_t>{1, 6, 9}));
  EXPECT_EQ(positionsOf(terms, "again"), std::vector<uint32_t>{});
  // A name is where its last word is.
  EXPECT_EQ(positionsOf(terms, "row_number"), std::vector<uint32_t>{8});
  EXPECT_EQ(positionsOf(terms, "number"), std::vector<uint32_t>{8});
  const auto firstOf = [&](const std::string& word) {
    return terms.firstPositionOf(*terms.matching(word, false).first);
  };
  EXPECT_EQ(firstOf("the"), 5u);
  EXPECT_EQ(firstOf("again"), UINT32_MAX);
}

TEST(PageTerms, KeepPositionsFarApart) {
  // Gaps that take one, two and three bytes.
  std::string html = "<p>mark ";
  for (int i = 0; i < 200; ++i) html += "x ";
  html += "mark ";
  for (int i = 0; i < 20000; ++i) html += "y ";
  html += "mark</p>";
  const PageContent content = parsePageFragment(html);
  const PageTerms terms(content);
  EXPECT_EQ(positionsOf(terms, "mark"), (std::vector<uint32_t>{1, 202, 20203}));
  // And where each word is in the text, from there.
  for (const uint32_t position : positionsOf(terms, "mark")) {
    EXPECT_EQ(content.text.substr(terms.offsetOf(position, content.text), 4), "mark") << position;
  }
  EXPECT_EQ(content.text.substr(terms.offsetOf(2, content.text), 2), "x ");
}

}  // namespace
