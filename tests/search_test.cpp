/*
 * Checks the search as a whole and in its parts. Most tests write a small course to a temporary
 * folder, crawl it, build a SearchIndex from the crawl and compare the order, titles and snippets
 * of the results. The Search fixture shares one course among the tests of matching, while the
 * SearchWords tests write their own, because how rare a word or how long a page is depends on the
 * other pages. The later tests give strings straight to snippetAround, queryWords,
 * withoutSmallWords and foldWord. crawlCourse is given no folder, so a course must be written
 * before it is called.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../course/foldText.h"
#include "../course/searchIndex.h"
#include "../course/snippet.h"
#include "TempFolder.h"

namespace {

// Pages in crawl order: the home page's links, one after the other.
const std::vector<std::pair<std::string, std::string>> kPages = {
    {"cafe", "<h1>Le Caf\xc3\xa9</h1><p>Un caf\xc3\xa9 noir.</p>"},
    {"strasse",
     "<h1>Die Stra\xc3\x9f"
     "e</h1><p>Eine lange Stra\xc3\x9f"
     "e.</p>"},
    {"telescope", "<h1>Instruments</h1><p>A telescope gathers light, light and light.</p>"},
    {"light", "<h1>Light</h1><p>About light.</p>"},
    {"comets", "<h1>Visitors</h1><h2>Comet</h2><p>Tails.</p>"},
    {"tails", "<h1>Tails</h1><p>Tails follow a comet.</p>"},
    {"meteor1", "<h1>One</h1><p>meteor shower</p>"},
    {"meteor2", "<h1>Two</h1><p>meteor shower</p>"},
    {"window", "<h1>Window functions</h1><p>Call row_number() over a window.</p>"},
    {"rows", "<h1>Tables</h1><p>Each row has a number.</p>"},
    {"catalogue", "<h1>Catalogue</h1><p>star, star, star, star and star</p>"},
    {"note", "<h1>Note</h1><p>Some stars.</p>"},
    {"plain", "<p>No heading at all: plain text.</p>"},
};

// A course of these pages, which the home page links in order, with a head and an end that hold
// words of their own.
void writeCourse(TempFolder& course,
                 const std::vector<std::pair<std::string, std::string>>& pages) {
  // The order of the links becomes the order of the crawl, which decides between pages that rank
  // alike.
  std::string home = "<h1>Welcome</h1>";
  for (const auto& [name, body] : pages) {
    course.write("HTML/" + name + ".html", body);
    // The address names the page without folder or ending: page:cafe stands for HTML/cafe.html.
    home += "<a href=\"about:blank?page:" + name + "\">next</a>";
  }
  // The head opens the tags that the end closes, so the files of the pages hold only what goes
  // between. The two words let a query show that neither file is indexed.
  course.write("HTML/head.html", "<html><body>HEADWORD");
  course.write("HTML/homepage.html", home);
  course.write("HTML/end.html", "ENDWORD</body></html>");
}

class Search : public testing::Test {
 protected:
  Search() {
    writeCourse(course, kPages);
    index = std::make_unique<SearchIndex>(crawlCourse());
  }
  std::vector<std::string> found(const std::string& query) {
    std::vector<std::string> names;
    // The course has 14 pages with the home page, so a limit of 20 cuts nothing off and a row must
    // name every page found.
    for (const SearchResult& result : index->search(query, 20)) names.push_back(result.name);
    return names;
  }
  TempFolder course;
  // A pointer, because the index can be built only after the constructor has written the course.
  std::unique_ptr<SearchIndex> index;
};

struct QueryCase {
  const char* name;
  // A last word with nothing after it may still be being typed and matches as a beginning; a space
  // after it makes it whole. So "tele" finds the telescope and "tele " finds nothing.
  const char* query;
  // Every page found, best first; empty when the query must find none.
  std::vector<std::string> pages;
};

// Search is already a testing::Test, so only the parameter is added here: TestWithParam would
// bring in a second Test base.
class Queries : public Search, public testing::WithParamInterface<QueryCase> {};

TEST_P(Queries, FindTheRightPagesInOrder) {
  EXPECT_EQ(found(GetParam().query), GetParam().pages) << GetParam().query;
}

// In "tele light" the first word is finished and stands in no page, so both pages match by "light"
// alone. The page titled Light then leads with the word twice, though the telescope's text has it
// three times. For "number row " the page with row_number comes before the one where the words
// stand apart. For "stars " one "stars" as written outranks "star" five times over.
INSTANTIATE_TEST_SUITE_P(
    Table, Queries,
    testing::Values(QueryCase{"accentIgnored", "cafe", {"cafe"}},
                    QueryCase{"accentInQuery", "CAF\xc3\x89", {"cafe"}},
                    QueryCase{"sharpS", "STRASSE", {"strasse"}},
                    QueryCase{"sharpSInQuery",
                              "stra\xc3\x9f"
                              "e",
                              {"strasse"}},
                    QueryCase{"caseIgnored", "TeLeScOpE", {"telescope"}},
                    QueryCase{"lastWordPrefix", "tele", {"telescope"}},
                    QueryCase{"finishedWordWhole", "tele ", {}},
                    // Pages without a word come after those with all, by what they hold.
                    QueryCase{"earlierWordWhole", "tele light", {"light", "telescope"}},
                    QueryCase{"everyWordFirst", "light gathers", {"telescope", "light"}},
                    QueryCase{"oneWordInNoPage", "light zebra", {"light", "telescope"}},
                    QueryCase{"titleFirst", "light", {"light", "telescope"}},
                    QueryCase{"headingCountsMore", "comet", {"comets", "tails"}},
                    QueryCase{"tieByCrawlOrder", "shower", {"meteor1", "meteor2"}},
                    QueryCase{"headAndEndNotIndexed", "headword endword", {}},
                    QueryCase{"joinedNameWhole", "row_number", {"window"}},
                    QueryCase{"joinedNameTyped", "ROW_N", {"window"}},
                    QueryCase{"joinedNameTypedToItsUnderscore", "row_", {"window"}},
                    // The name's words stand together.
                    QueryCase{"wordsOfAJoinedName", "number row ", {"window", "rows"}},
                    QueryCase{"otherForm", "comets ", {"comets", "tails"}},
                    QueryCase{"otherFormOfTheWordTyped", "showering", {"meteor1", "meteor2"}},
                    QueryCase{"asWrittenBeforeOtherForms", "stars ", {"note", "catalogue"}},
                    QueryCase{"notAnInflection", "lightly", {}},
                    QueryCase{"nothingToFind", " ,; ", {}}),
    [](const testing::TestParamInfo<QueryCase>& info) { return std::string(info.param.name); });

// A snippet as text, its matches in brackets.
std::string marked(const std::vector<SnippetPart>& snippet) {
  std::string text;
  // Parts are joined with nothing between them, so the spaces must come from the snippet itself.
  for (const SnippetPart& part : snippet) text += part.match ? "[" + part.text + "]" : part.text;
  return text;
}

TEST_F(Search, ResultShowsTitleNameAndSnippetWithTheWordsMarked) {
  const std::vector<SearchResult> results = index->search("un cafe", 5);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].title, "Le Caf\xc3\xa9");
  EXPECT_EQ(results[0].address, "about:blank?page:cafe");
  // The snippet runs from the heading into the paragraph with a space between. Words are marked in
  // the page's spelling, accents and capitals kept, though the query has neither.
  EXPECT_EQ(marked(results[0].snippet), "Le [Caf\xc3\xa9] [Un] [caf\xc3\xa9] noir.");
}

std::vector<std::string> namesOf(const std::vector<SearchResult>& results) {
  std::vector<std::string> names;
  for (const SearchResult& result : results) names.push_back(result.name);
  return names;
}

TEST_F(Search, OtherFormsOfTheWordsAreMarkedAndListed) {
  // The space after "tail" finishes the word, so "Tails" counts as another form of it and not as a
  // word it begins.
  const std::vector<SearchResult> results = index->search("comets tail ", 5);
  const auto tails = std::find_if(results.begin(), results.end(), [](const SearchResult& result) {
    return result.name == "tails";
  });
  ASSERT_NE(tails, results.end());
  EXPECT_EQ(marked(tails->snippet), "[Tails] [Tails] follow a [comet].");
  // Forms are listed folded and once each, though the page writes "Tails" twice.
  EXPECT_EQ(tails->otherForms, (std::vector<std::string>{"comet", "tails"}));
}

TEST_F(Search, APageWithoutAWordSaysWhich) {
  // No page holds "zebra" and two hold "light", so both are still found, each with a first part,
  // not marked as a match, that names the missing word.
  const std::vector<SearchResult> results = index->search("zebra light", 5);
  ASSERT_EQ(namesOf(results), (std::vector<std::string>{"light", "telescope"}));
  for (const SearchResult& result : results) {
    ASSERT_FALSE(result.snippet.empty());
    EXPECT_EQ(result.snippet[0].text, "Without \u201czebra\u201d: ") << result.name;
    EXPECT_FALSE(result.snippet[0].match);
  }
  // The telescope's page holds both words and comes first, so its snippet has no such opening.
  EXPECT_FALSE(index->search("light gathers", 5).at(0).snippet.at(0).text.starts_with("Without"));
}

// A title that opens the query ranks a page only when the page holds the rest as well: a class's
// page titled "Font" is not what "font weight semibold" asks for.
TEST(SearchWords, ATitleThatOpensTheQueryCountsOnlyWithTheRest) {
  TempFolder course;
  writeCourse(course, {{"font", "<h1>Font</h1><p>A font has a weight, a size and a family.</p>"},
                       {"weight", "<h1>Weight</h1><p>A font may be semibold, bold or heavy.</p>"},
                       {"family", "<h1>Family</h1><p>Sans, serif, mono.</p>"},
                       {"size", "<h1>Size</h1><p>Points and pixels.</p>"}});
  const SearchIndex index(crawlCourse());
  // The page titled Font lacks "semibold", while the one titled Weight holds all three words.
  EXPECT_EQ(namesOf(index.search("font weight semibold", 5)).at(0), "weight");
  // Now both pages hold every word, and the title that opens the query decides.
  EXPECT_EQ(namesOf(index.search("font weight", 5)).at(0), "font");
}

// A reference defines a function in a section headed by its name; a tutorial that calls it often
// comes after.
// Pages about nothing asked, which make the words of the others rare.
void addPagesOfAFewWords(std::vector<std::pair<std::string, std::string>>& pages, int count) {
  for (int i = 0; i < count; ++i) {
    pages.emplace_back("other" + std::to_string(i), "<h1>Other</h1><p>A page of a few words.</p>");
  }
}

TEST(SearchWords, ASectionHeadedByTheNameAskedForComesFirst) {
  TempFolder course;
  std::string reference = "<h1>Widget</h1>";
  for (int i = 0; i < 400; ++i) {
    // The name asked for heads one of 400 sections, while the short page "started" has it three
    // times. Counts weighed against length would put "started" first, so the heading has to
    // outweigh them.
    const std::string name = i == 200 ? "gtk_widget_show_all" : "gtk_widget_f" + std::to_string(i);
    reference += "<h3>" + name +
                 " ()</h3><p>Does what its name says, for the widget it is given, and " +
                 "returns when it is done.</p>";
  }
  std::vector<std::pair<std::string, std::string>> pages = {
      {"widget", reference},
      {"started",
       "<h1>Getting started</h1><pre>gtk_widget_show_all (window);"
       "gtk_widget_show_all (dialog);</pre><p>Call gtk_widget_show_all once.</p>"}};
  // Pages of a common length, against which the reference is long.
  addPagesOfAFewWords(pages, 20);
  writeCourse(course, pages);
  const SearchIndex index(crawlCourse());
  EXPECT_EQ(namesOf(index.search("gtk_widget_show_all", 5)),
            (std::vector<std::string>{"widget", "started"}));
}

// A macro and a function whose names differ in case only: typed in capitals, the macro.
TEST(SearchWords, ANameTypedInCapitalsFindsTheTitleWrittenSo) {
  TempFolder course;
  std::vector<std::pair<std::string, std::string>> pages = {
      {"func.check_version",
       "<h1>Soup check_version</h1><p>soup_check_version() checks the version when run.</p>"},
      {"func.CHECK_VERSION",
       "<h1>Soup CHECK_VERSION</h1><p>SOUP_CHECK_VERSION() checks the version when built.</p>"}};
  addPagesOfAFewWords(pages, 6);
  writeCourse(course, pages);
  const SearchIndex index(crawlCourse());
  // Folded, the two names are the same and course order would put func.check_version first. Only
  // the capitals in the query turn the order round.
  EXPECT_EQ(namesOf(index.search("SOUP_CHECK_VERSION", 2)),
            (std::vector<std::string>{"func.CHECK_VERSION", "func.check_version"}));
  // The part of the name that the title itself shows is enough for this.
  EXPECT_EQ(namesOf(index.search("CHECK_VERSION", 2)),
            (std::vector<std::string>{"func.CHECK_VERSION", "func.check_version"}));
  // Typed in small letters, the case says nothing: course order.
  EXPECT_EQ(namesOf(index.search("soup_check_version", 2)),
            (std::vector<std::string>{"func.check_version", "func.CHECK_VERSION"}));
}

// A title shown in parts names its subject as code writes it, though the page never does: the C
// name of a type whose reference page reads "Vte ▸ Align", or of a class "Gtk::AboutDialog".
TEST(SearchWords, ANameFindsTheTitleThatShowsItInParts) {
  TempFolder course;
  std::vector<std::pair<std::string, std::string>> pages = {
      {"enum.Align",
       "<h1>Vte <span>\xe2\x96\xb8</span> Align</h1><p>How the terminal uses extra space.</p>"},
      {"classAboutDialog",
       "<h1>Gtk::AboutDialog Class Reference</h1><p>Shows information about a program.</p>"},
      {"started", "<h1>Align a terminal</h1><p>Vte is a terminal widget.</p>"}};
  addPagesOfAFewWords(pages, 6);
  writeCourse(course, pages);
  const SearchIndex index(crawlCourse());
  // The page "started" holds both "Vte" and "Align" but its title does not open with them joined,
  // so it must not be found.
  EXPECT_EQ(namesOf(index.search("VteAlign", 3)), (std::vector<std::string>{"enum.Align"}));
  EXPECT_EQ(namesOf(index.search("GtkAboutDialog", 3)),
            (std::vector<std::string>{"classAboutDialog"}));
  // Parts joined further in than the title's opening are no name.
  EXPECT_TRUE(index.search("ClassReference", 3).empty());
}

// A navigation bar on every page names every page: a word only there, in the links to other
// pages, does not make the word common.
TEST(SearchWords, AWordOnlyInEveryPagesNavigationIsStillRare) {
  TempFolder course;
  const std::vector<std::string> names = {"citing", "howto", "install", "usage", "faq", "about"};
  std::string navigation = "<nav>";
  for (const std::string& name : names) {
    // The link reads "Citing", a form of "cite", so counted with the navigation every page would
    // hold the word asked for.
    navigation += "<a href=\"about:blank?page:" + name + "\">" +
                  (name == "citing" ? std::string("Citing") : name) + "</a> ";
  }
  navigation += "</nav>";
  std::vector<std::pair<std::string, std::string>> pages;
  for (const std::string& name : names) {
    // Every page says "How to", so these words tell nothing apart. The howto page repeats them to
    // draw the query to itself, and only "cite" speaks for the right page.
    std::string text = "<p>How to use it.</p>";
    if (name == "citing") text += "<p>Please cite the paper.</p>";
    if (name == "howto") text += "<p>How to start, how to stop, how to go on: to each its how.</p>";
    pages.emplace_back(name, navigation + "<h1>" + name + "</h1>" + text);
  }
  writeCourse(course, pages);
  const SearchIndex index(crawlCourse());
  EXPECT_EQ(namesOf(index.search("how to cite", 5)).at(0), "citing");
}

// A word most of the course's pages hold, as "the" in a question, is not asked of every page.
TEST(SearchWords, AWordMostPagesHoldIsNotAskedOfEveryPage) {
  TempFolder course;
  // Four of the five pages hold "the", which makes it common; three hold "zebra", which does not.
  // In the last page 400 letters part the first "The" from "zebra", so a snippet that stayed at
  // the page's opening would miss the word that matters.
  const std::vector<std::pair<std::string, std::string>> pages = {
      {"sun", "<p>The sun.</p>"},
      {"moon", "<p>The moon.</p>"},
      {"plains", "<p>The zebra of the plains.</p>"},
      {"stripes", "<p>Zebra stripes.</p>"},
      {"herd", "<p>The herd walks " + std::string(400, 'o') + " to the zebra.</p>"},
  };
  writeCourse(course, pages);
  const SearchIndex index(crawlCourse());
  // Gives the opening that names the missing words, or an empty string when the page lacks none
  // that count.
  const auto withoutOf = [](const SearchResult& result) {
    return result.snippet.at(0).text.starts_with("Without") ? result.snippet[0].text : "";
  };
  // Pages with only the common word follow, and say what they lack.
  const std::vector<SearchResult> zebra = index.search("the zebra", 5);
  ASSERT_EQ(zebra.size(), 5u);
  // The first three places belong to the pages with "zebra", among them "stripes", which has no
  // "the" and yet is not said to lack it. The sun and the moon are left for the last two.
  for (size_t i = 3; i < zebra.size(); ++i) {
    EXPECT_EQ(withoutOf(zebra[i]), "Without \u201czebra\u201d: ") << zebra[i].name;
  }
  for (const SearchResult& result : std::vector(zebra.begin(), zebra.begin() + 3)) {
    EXPECT_EQ(withoutOf(result), "") << result.name;
    // The snippet shows the word that tells, not the first "the".
    EXPECT_TRUE(
        std::any_of(result.snippet.begin(), result.snippet.end(),
                    [](const SnippetPart& part) { return part.match && part.text != "The"; }))
        << result.name;
  }
  // When every word is so, each is.
  EXPECT_EQ(namesOf(index.search("the ", 5)).size(), 4u);
  const std::vector<SearchResult> moonZebra = index.search("the moon zebra", 5);
  ASSERT_EQ(moonZebra.size(), 5u);
  // No page holds both "moon" and "zebra", so each one must say what it lacks.
  for (const SearchResult& result : moonZebra) EXPECT_NE(withoutOf(result), "") << result.name;
}

TEST_F(Search, TitleFallsBackToTheFirstHeadingThenThePageName) {
  EXPECT_EQ(index->search("tails", 5).at(0).title, "Tails");
  // This page has no heading, so the name from its address stands in.
  EXPECT_EQ(index->search("plain", 5).at(0).title, "plain");
}

TEST_F(Search, SnippetOfALongPageStartsNearTheMatchAtAWord) {
  std::string body = "<p>";
  for (int i = 0; i < 100; ++i) body += "filler words ";
  course.write("HTML/plain.html", body + "needle here</p>");
  // The second crawl is told the pages of the first, and the new index is given the old one. The
  // rewritten page must still be read afresh, or "needle" would not be found.
  const SearchIndex again(crawlCourse(knownPagesOf(index->crawl())), index.get());
  const std::vector<SearchResult> results = again.search("needle", 5);
  ASSERT_EQ(results.size(), 1u);
  const std::vector<SnippetPart>& parts = results[0].snippet;
  // The least there can be: the ellipsis, the words that lead up to the match, and the match.
  ASSERT_GE(parts.size(), 3u);
  EXPECT_EQ(parts[0].text, "\xe2\x80\xa6 ");
  // Either word may come first, as long as the cut falls at the start of one and not inside it.
  EXPECT_TRUE(parts[1].text.starts_with("words ") || parts[1].text.starts_with("filler "));
  EXPECT_EQ(parts[2].text, "needle");
}

TEST_F(Search, SnippetShowsWhereTheWordsMeet) {
  // "outer" stands alone at the start and next to "loop" some 1300 characters later. A snippet
  // around the first match would show the wall and never the loop.
  std::string body = "<p>The outer wall. ";
  for (int i = 0; i < 100; ++i) body += "filler words ";
  course.write("HTML/plain.html", body + "Leave the outer loop early.</p>");
  const SearchIndex again(crawlCourse(knownPagesOf(index->crawl())), index.get());
  const std::vector<SearchResult> results = again.search("outer loop", 5);
  ASSERT_EQ(results.size(), 1u);
  const std::string shown = marked(results[0].snippet);
  EXPECT_NE(shown.find("Leave the [outer] [loop] early."), std::string::npos) << shown;
}

TEST_F(Search, ContentsListEveryPageInCourseOrderByTitle) {
  const std::vector<SearchResult> all = index->contents();
  // The crawl starts at the home page, so it leads the list, and its address has no page part.
  std::vector<std::string> names = {"homepage"};
  for (const auto& [name, body] : kPages) names.push_back(name);
  EXPECT_EQ(namesOf(all), names);
  EXPECT_EQ(all[0].title, "Welcome");
  EXPECT_EQ(all[0].address, "about:blank");
  // Place 0 is the home page, so the third of kPages stands at 3.
  EXPECT_EQ(all[3].title, "Instruments");
  EXPECT_EQ(all[3].address, "about:blank?page:telescope");
  EXPECT_EQ(all.back().title, "plain");
  EXPECT_TRUE(
      std::all_of(all.begin(), all.end(), [](const SearchResult& r) { return r.snippet.empty(); }));
  // The argument limits how many pages are listed, counted from the start.
  EXPECT_EQ(namesOf(index->contents(2)), (std::vector<std::string>{"homepage", "cafe"}));
}

TEST(Snippet, HoldsTheMatchAfterALongWord) {
  // The match starts at 202, after 150 letters, a space, 50 letters and a space. The whole text is
  // expected back, so the long words before the match must not push it out or be cut.
  const std::string text = std::string(150, 'a') + " " + std::string(50, 'b') + " needle";
  EXPECT_EQ(marked(snippetAround(text, text.size() - 6, queryWords("needle"))),
            text.substr(0, text.size() - 6) + "[needle]");
}

TEST(Snippet, MarksANameJoinedByUnderscoresWholeOnlyWhenTheQueryNamesIt) {
  // A query with an underscore means the joined name, so the loose words stay unmarked. A query of
  // plain words marks them inside the name as well as outside, with the underscore left between
  // the brackets.
  const struct {
    const char* query;
    const char* shown;
  } cases[] = {
      {"row_number", "Call [row_number]() or row number."},
      {"row_", "Call [row_number]() or row number."},
      {"number", "Call row_[number]() or row [number]."},
      {"row number", "Call [row]_[number]() or [row] [number]."},
  };
  const std::string text = "Call row_number() or row number.";
  for (const auto& c : cases) {
    EXPECT_EQ(marked(snippetAround(text, 0, queryWords(c.query))), c.shown) << c.query;
  }
}

// Another form of a query's word is the same word inflected, not another word of the same stem.
TEST(QueryWord, TakesTheWordsInflectionsAsItsForms) {
  // The false rows share a beginning with the query but differ by more than an inflection:
  // "actionable" is another word than "actions", and "utf" is not "utf8" inflected. "test_tests"
  // is a joined name, though it ends in the word itself.
  const struct {
    const char* query;
    const char* word;
    bool form;
  } cases[] = {
      {"testing", "tests", true},
      {"testing", "test", true},
      {"tests", "tested", true},
      {"handling", "handle", true},
      {"running", "run", true},
      {"stopped", "stops", true},
      {"libraries", "library", true},
      {"actions", "actionable", false},
      {"accessibility", "accessible", false},
      {"configure", "configuration", false},
      {"testing", "testament", false},
      {"tests", "test_tests", false},
      {"utf8", "utf", false},
  };
  for (const auto& c : cases) {
    // The space finishes the word, so that its forms are tested and not what it could become when
    // typed further.
    const QueryWord word = queryWords(std::string(c.query) + " ").at(0);
    EXPECT_EQ(word.isForm(c.word), c.form) << c.query << " " << c.word;
    if (c.form) {
      // Every form must begin with lookupStart(), or a lookup by that beginning would miss it. For
      // "libraries" it has to fit "library" too, so the word as typed cannot serve.
      EXPECT_TRUE(std::string_view(c.word).starts_with(word.lookupStart())) << c.word;
    }
  }
}

TEST(QueryWords, TakeANameThatUnderscoresCloseAsWhole) {
  // Underscores in front are dropped. After such a start even one at the end closes the name, so
  // "__init_" is "init" and finished. With none in front the last one is kept, as in "row_", and
  // the word stays a beginning, since more of the name may follow.
  const struct {
    const char* query;
    const char* word;
    bool prefix;
  } cases[] = {
      {"__init__", "init", false}, {"__attrs_pre_init__", "attrs_pre_init", false},
      {"__init_", "init", false},  {"row_", "row_", true},
      {"pg_", "pg_", true},        {"_private", "private", true},
  };
  for (const auto& c : cases) {
    const std::vector<QueryWord> words = queryWords(c.query);
    // A joined name is one word of the query, not one for each of its parts.
    ASSERT_EQ(words.size(), 1u) << c.query;
    EXPECT_EQ(words[0].word, c.word) << c.query;
    EXPECT_EQ(words[0].prefix, c.prefix) << c.query;
  }
}

TEST(QueryWords, LeaveOutAPossessivesS) {
  // The s goes only when its apostrophe, straight or curly, follows a word directly. In 's' the
  // quote comes after a space, so the letter stays, and "cats" has no apostrophe to lose its s by.
  const struct {
    const char* query;
    std::vector<std::string> words;
  } cases[] = {
      {"Django's cache", {"django", "cache"}},
      {"django\xe2\x80\x99s cache", {"django", "cache"}},
      {"the 's' flag", {"the", "s", "flag"}},
      {"cats dogs", {"cats", "dogs"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> words;
    for (const QueryWord& word : queryWords(c.query)) words.push_back(word.word);
    EXPECT_EQ(words, c.words) << c.query;
  }
}

TEST(QueryWords, WithoutSmallWordsKeepWhatATitleWouldSay) {
  // "take screenshot" gives none because there is nothing to leave out, and "how to " because
  // nothing would remain.
  const struct {
    const char* query;
    std::vector<std::string> words;  // none: the title is matched against the query alone
  } cases[] = {
      {"how to take a screenshot", {"take", "screenshot"}},
      {"The Zen of Python", {"zen", "python"}},
      {"take screenshot", {}},
      // The last word may still be being typed: "a" may become "about".
      {"take a", {}},
      {"how to ", {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> words;
    for (const QueryWord& word : withoutSmallWords(queryWords(c.query))) {
      words.push_back(word.word);
    }
    EXPECT_EQ(words, c.words) << c.query;
  }
}

TEST(FoldWord, IgnoresCaseAndAccents) {
  EXPECT_EQ(foldWord("Caf\xc3\xa9"), "cafe");
  // The literal is split because E is a hex digit and would be read as part of the escape before
  // it. The sharp s folds to two letters, so a folded word can be longer in letters than the one
  // written.
  EXPECT_EQ(foldWord("STRA\xc3\x9f"
                     "E"),
            "strasse");
  EXPECT_EQ(foldWord("\xc3\x85ngstr\xc3\xb6m"), "angstrom");
  EXPECT_EQ(foldWord("\xef\xac\x81le"), "file");  // the ligature fi
  // Forms whose decomposition holds capitals, which fold as well.
  EXPECT_EQ(foldWord("\xe2\x84\x8c"), "h");    // black-letter H
  EXPECT_EQ(foldWord("\xe3\x8e\x92"), "mhz");  // the square MHz
}

}  // namespace
