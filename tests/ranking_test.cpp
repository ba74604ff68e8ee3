#include "../course/ranking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../course/searchIndex.h"
#include "TempFolder.h"

namespace {

std::string repeated(const std::string& words, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += words + " ";
  return text;
}

std::string link(const std::string& page, const std::string& text) {
  return "<a href=\"about:blank?page:" + page + "\">" + text + "</a> ";
}

// Pages that each case sets against one another, in crawl order.
std::vector<std::pair<std::string, std::string>> pages() {
  std::string index = "<h1>Index</h1><ul>";
  for (int i = 0; i < 40; ++i) {
    index += "<li>" + link("tasks", "entry" + std::to_string(i) + " asyncio gather wait") + "</li>";
  }
  return {
      // An index lists every word, each many times, in links to the pages about them.
      {"genindex", index + "</ul>"},
      // A page titled by the words (in another order than the query's), against a long reference
      // that heads a section with them and names them often.
      {"zephyr", "<h1>Zephyr key exchange</h1><p>Zephyr derives a shared secret.</p>"},
      {"reference", "<h1>Reference</h1><h2>Zephyr key</h2><p>" +
                        repeated("Keys of type zephyr, and the key they make.", 60) +
                        repeated("Other keys and their uses.", 200) + "</p>"},
      {"tasks", "<h1>Coroutines and Tasks</h1><p>" +
                    repeated("Coroutines run in an event loop.", 5) +
                    "asyncio.gather() runs awaitables concurrently: gather them.</p>"},
      // A page whose title is the module's, and one that mentions it most.
      {"howto",
       "<h1>Reading data</h1><h2>From json</h2><p>" + repeated("Load json files.", 6) + "</p>"},
      {"json", "<h1>json \xe2\x80\x94 JSON encoder and decoder</h1><p>Encode objects.</p>"},
      // A long page that mentions a word often, a short one that is about it.
      {"almanac", "<h1>Almanac</h1><p>" + repeated("Tides and seasons of the year.", 300) +
                      "A nebula, a nebula, a nebula.</p>"},
      {"notes", "<h1>Sky notes</h1><p>" + repeated("Faint light.", 10) + "A nebula, a nebula.</p>"},
      // Links to other pages speak of those; links to a page's own sections, of the page.
      {"seealso", "<h1>See also</h1><p>" + repeated("Other reading.", 10) +
                      link("notes", "pulsar") + link("almanac", "pulsar") +
                      link("tasks", "pulsar magnetar") + "</p>"},
      {"pulsars", "<h1>Neutron stars</h1><p>" + repeated("Dense remnants.", 10) +
                      "One pulsar, and " + link("pulsars#m", "magnetar") +
                      link("pulsars#m", "magnetar") + "</p>"},
      {"stars", "<h1>Stars</h1><p>" + repeated("Dense remnants.", 10) + "A magnetar.</p>"},
      // Section numbers open many titles.
      {"mentions",
       "<h1>Queries</h1><p>" + repeated("json functions and json operators.", 8) + "</p>"},
      {"functions-json", "<h1>9.16. JSON Functions and Operators</h1><p>Operators.</p>"},
      // A title that begins with the word, one that begins with a longer word.
      {"sorting", "<h1>Sorting HOW TO</h1><p>" + repeated("Sorting sorts; sort it.", 5) + "</p>"},
      {"sortkeys", "<h1>Sort keys</h1><p>Keys to sort by.</p>"},
      // A command's title, as the query begins with it, and a page that uses the command.
      {"loading", "<h1>Loading data</h1><p>" + repeated("Copy from csv files.", 5) + "</p>"},
      {"copy", "<h1>COPY</h1><p>Moves data from a file, such as a csv file, into a table.</p>"},
      // Pages whose first heading is a numbered section, not their subject: the links to them,
      // or to one of their sections, name it. A link that shows the file's name says nothing.
      {"lang_attach", "<h1>1. Overview</h1><p>" + repeated("Adds a file.", 5) +
                          "The attach database statement.</p>"},
      {"lang_createtable",
       "<h1>1. Syntax</h1><p>" + repeated("Makes a table.", 5) + "The create table statement.</p>"},
      {"ddl", "<h1>5.4. Constraints</h1><p>" + repeated("Rules for rows.", 5) +
                  "<h2 id=\"fk\">5.4.1.</h2> A foreign key.</p>"},
      {"statements",
       "<h1>Statements</h1><p>" + repeated("attach database, create table, foreign key.", 4) +
           link("lang_attach", "ATTACH DATABASE") + link("lang_attach", "ATTACH DATABASE") +
           link("lang_createtable", "lang_createtable.html") +
           link("lang_createtable", "lang_createtable.html") +
           link("lang_createtable", "lang_createtable.html") +
           link("lang_createtable", "CREATE TABLE") + link("lang_createtable", "CREATE TABLE") +
           link("ddl#fk", "foreign keys") + link("ddl#fk", "foreign keys") +
           link("started", "Getting Started") + link("started", "Getting Started") + "</p>"},
      // A page whose text has none of the words the links to it call it by.
      {"started", "<h2>Basics</h2><p>" + repeated("Hello, world.", 5) + "</p>"},
      // A page with a long listing beside its text, and one with more text about as much.
      {"bright", "<h1>Bright sources</h1><p>A quasar is far. Each quasar shines.</p><pre>" +
                     repeated("plot(x, y)", 200) + "</pre>"},
      {"survey", "<h1>Survey</h1><p>" + repeated("Far light.", 20) + "A quasar, a quasar.</p>"},
      // Pages whose file names their subject, as their title does not, and one that mentions it.
      {"guide/usage", "<h1>How to invoke it</h1><p>" + repeated("Run it with flags.", 5) + "</p>"},
      {"guide/recipes/index", "<h1>Kitchen notes</h1><p>" + repeated("Salt and heat.", 5) + "</p>"},
      {"flags",
       "<h1>Flags</h1><p>usage: tool [flags]. Every flag, with its usage. Recipes for "
       "each.</p>"},
      // A manual page with no heading, titled by its name, and a guide that uses the command.
      {"mailer.1", "<p>mailer - the mail system's control program: start, stop, reload.</p>"},
      {"guide", "<h1>Guide</h1><p>" + repeated("After a change, run mailer reload.", 3) + "</p>"},
      // A title that begins with the query, and a page whose section the links call so: a
      // section says less of a page than its title.
      {"caches", "<h1>Cache framework and its backends</h1><p>" +
                     repeated("The cache framework keeps pages.", 6) + "</p>"},
      {"design", "<h1>Design</h1><p>" + repeated("Choices made.", 6) + "The cache framework." +
                     "</p><h2 id=\"cf\">Cache framework</h2><p>Fast.</p>"},
      {"contents", "<h1>Contents</h1><p>" + link("design#cf", "cache framework") +
                       link("design#cf", "cache framework") + "</p>"},
      // A module's source, highlighted, and the page that documents it.
      {"_modules/orbits", "<h1>Source code for orbits</h1><div class=\"highlight\"><pre>" +
                              repeated("def period(orbit): return orbit.period", 40) +
                              "</pre></div>"},
      {"orbits", "<h1>Orbits</h1><p>" + repeated("Bodies circle.", 20) +
                     "period(orbit) gives an orbit's period.</p>"},
      // A module's source, which its file names as the query does, and the page about it.
      {"_modules/tides", "<h1>Source code for tides</h1><div class=\"highlight\"><pre>" +
                             repeated("def tides(moon): return moon.pull", 40) + "</pre></div>"},
      {"moon", "<h1>The Moon's pull</h1><p>" + repeated("The Moon circles.", 20) +
                   "The tides rise and fall: see the tides.</p>"},
      // Two pages alike, but that one says the word as it opens, the other only at its end.
      {"drizzle",
       "<h1>Drizzle</h1><p>" + repeated("Clouds drift by.", 80) + "Hail falls in storms.</p>"},
      {"showers",
       "<h1>Showers</h1><p>Hail falls in storms. " + repeated("Clouds drift by.", 80) + "</p>"},
      // Pages alike but for a few letters before the word: they tie, and keep the course's order.
      {"lesson10", "<h1>Lesson 10</h1><p>A gale blows.</p>"},
      {"lesson8", "<h1>Lesson 8</h1><p>A gale blows.</p>"},
      // A function's page, and the shorter one of the function that finishes it.
      {"method.take_screenshot", "<h1>take_screenshot</h1><p>Takes a screenshot. " +
                                     repeated("Calls back when ready.", 20) + "</p>"},
      {"method.take_screenshot_finish",
       "<h1>take_screenshot_finish</h1><p>Finishes taking a screenshot.</p>"},
      // A page about what a question asks, which the home page's title opens.
      {"doormat",
       "<h1>Door mats</h1><p>" + repeated("Mats by the door.", 5) + "A welcome mat.</p>"},
      // Two pages alike, one of which the course's links speak of with the word.
      {"meteors", "<h1>Meteors</h1><p>" + repeated("Bright streaks.", 5) + "A glowing tail.</p>"},
      {"comets", "<h1>Comets</h1><p>" + repeated("Bright streaks.", 5) + "A glowing tail.</p>"},
      {"skyguide", "<h1>Sky guide</h1><p>" + link("comets", "why a comet grows a tail") +
                       link("comets", "the tail it leaves") + "</p>"},
      // The words together, and a shorter page with each apart.
      {"nesting", "<h1>Nesting</h1><p>" + repeated("Blocks inside blocks.", 5) +
                      "Break out of the outer loop from the inner one.</p>"},
      {"scoping", "<h1>Scoping</h1><p>" + repeated("Blocks inside blocks.", 5) +
                      "The outer scope. A loop runs again.</p>"},
  };
}

class Ranking : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    course = new TempFolder;
    std::string home = "<h1>Welcome</h1><p>Wipe your feet on the mat.</p>";
    for (const auto& [name, body] : pages()) {
      course->write("HTML/" + name + ".html", body);
      home += link(name, "next");
    }
    course->write("HTML/head.html", "<html><body>");
    course->write("HTML/homepage.html", home);
    course->write("HTML/end.html", "</body></html>");
    index = new SearchIndex(crawlCourse());
  }
  static void TearDownTestSuite() {
    delete index;
    delete course;
  }
  void SetUp() override { course->enter(); }

  // The order the search gives these pages, leaving out the others.
  static std::vector<std::string> order(const std::string& query,
                                        const std::vector<std::string>& among) {
    std::vector<std::string> names;
    for (const SearchResult& result : index->search(query, 50)) {
      if (std::find(among.begin(), among.end(), result.name) != among.end()) {
        names.push_back(result.name);
      }
    }
    return names;
  }

  static TempFolder* course;
  static SearchIndex* index;
};

TempFolder* Ranking::course = nullptr;
SearchIndex* Ranking::index = nullptr;

struct RankingCase {
  const char* name;
  const char* query;
  std::vector<std::string> order;  // best first
};

class RankingCases : public Ranking, public testing::WithParamInterface<RankingCase> {};

TEST_P(RankingCases, PutTheRightPageFirst) {
  EXPECT_EQ(order(GetParam().query, GetParam().order), GetParam().order) << GetParam().query;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RankingCases,
    testing::Values(
        RankingCase{"subjectBeforeIndex", "asyncio gather", {"tasks", "genindex"}},
        RankingCase{"titledByTheWordsBeforeALongTextOfThem", "key zephyr", {"zephyr", "reference"}},
        RankingCase{"titleBeforeMentions", "json", {"json", "howto"}},
        RankingCase{"shortPageBeforeLongerOneMentioningItMore", "nebula", {"notes", "almanac"}},
        RankingCase{"linksToOtherPagesCountLittle", "pulsar", {"pulsars", "seealso"}},
        RankingCase{"linksToOwnSectionsCountAsText", "magnetar", {"pulsars", "stars", "seealso"}},
        RankingCase{
            "numberedTitleBeginsWithTheQuery", "json functions", {"functions-json", "mentions"}},
        RankingCase{"wholeWordBeforeLongerWord", "sort", {"sortkeys", "sorting"}},
        RankingCase{"commandBeforeMentions", "copy from csv", {"copy", "loading"}},
        RankingCase{"namedByTheLinksToIt", "attach database", {"lang_attach", "statements"}},
        RankingCase{
            "fileNamesInLinksNameNothing", "create table", {"lang_createtable", "statements"}},
        RankingCase{"sectionNamedByTheLinksToIt", "foreign key", {"ddl", "statements"}},
        RankingCase{"listingDoesNotThinOutTheText", "quasar", {"bright", "survey"}},
        RankingCase{"namedByItsFile", "usage", {"guide/usage", "flags"}},
        RankingCase{"anIndexNamedByItsFolder", "recipes", {"guide/recipes/index", "flags"}},
        RankingCase{"titleBeforeASectionNamedSo", "cache framework", {"caches", "design"}},
        RankingCase{"manualPageByItsName", "mailer reload", {"mailer.1", "guide"}},
        RankingCase{"wordsTogetherBeforeWordsApart", "outer loop", {"nesting", "scoping"}},
        RankingCase{"spokenOfSoByTheLinksToIt", "tail", {"comets", "meteors"}},
        RankingCase{"documentationBeforeTheSource", "period", {"orbits", "_modules/orbits"}},
        RankingCase{
            "documentationBeforeTheSourceItsFileNames", "tides", {"moon", "_modules/tides"}},
        RankingCase{"wordSaidAsThePageOpens", "hail", {"showers", "drizzle"}},
        RankingCase{"pagesAlikeKeepTheCoursesOrder", "gale", {"lesson10", "lesson8"}},
        RankingCase{"courseNameOpensTheQuestion", "welcome mat", {"doormat", "homepage"}},
        RankingCase{"titleAskedForInWords",
                    "take a screenshot",
                    {"method.take_screenshot", "method.take_screenshot_finish"}}),
    [](const testing::TestParamInfo<RankingCase>& info) { return std::string(info.param.name); });

TEST_F(Ranking, APageFoundByWhatTheLinksCallItSaysSo) {
  const std::vector<SearchResult> results = index->search("getting star", 50);
  ASSERT_FALSE(results.empty());
  EXPECT_EQ(results[0].name, "started");
  EXPECT_FALSE(results[0].wordsInPage);
  std::string snippet;
  for (const SnippetPart& part : results[0].snippet) {
    snippet += part.match ? "[" + part.text + "]" : part.text;
  }
  EXPECT_EQ(snippet, "Linked as \u201c[Getting] [Started]\u201d");
  // The page that holds the words says so by its snippet, as any other.
  const auto statements = std::find_if(
      results.begin(), results.end(), [](const SearchResult& r) { return r.name == "statements"; });
  ASSERT_NE(statements, results.end());
  EXPECT_TRUE(statements->wordsInPage);
}

TEST_F(Ranking, APageFoundByItsFileAloneShowsHowItOpens) {
  const std::vector<SearchResult> results = index->search("usage", 50);
  ASSERT_FALSE(results.empty());
  EXPECT_EQ(results[0].name, "guide/usage");
  EXPECT_FALSE(results[0].wordsInPage);
  ASSERT_FALSE(results[0].snippet.empty());
  EXPECT_TRUE(results[0].snippet[0].text.starts_with("How to invoke it Run it with flags."));
}

struct FileNameCase {
  const char* page;
  std::vector<std::string> words;
};

class FileNames : public testing::TestWithParam<FileNameCase> {};

TEST_P(FileNames, AreTheWordsOfThePagesOwnFile) {
  EXPECT_EQ(fileNameWords(GetParam().page), GetParam().words) << GetParam().page;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FileNames,
    testing::Values(
        FileNameCase{"how-to/usage", {"usage"}}, FileNameCase{"ssl/ssl_howto", {"ssl", "howto"}},
        FileNameCase{"css-overview", {"css", "overview"}},
        FileNameCase{"manual/cmake-compile-features.7", {"cmake", "compile", "features"}},
        FileNameCase{"postconf.5", {"postconf"}}, FileNameCase{"openssl.1ssl", {"openssl"}},
        FileNameCase{"whatsnew/3.1", {"3", "1"}}, FileNameCase{"topics/testing/index", {"testing"}},
        FileNameCase{"testing/index", {"testing"}}, FileNameCase{"index", {}},
        FileNameCase{"homepage", {}}, FileNameCase{"guide/homepage", {"homepage"}}));

struct TitleCase {
  const char* name;
  std::vector<std::string> title;  // folded words
  const char* query;
  TitleMatch match;
  size_t opening = 0;
  std::vector<std::string> written = {};  // the title's words as written, where a case needs them
};

class TitleMatches : public testing::TestWithParam<TitleCase> {};

TEST_P(TitleMatches, SayHowTheTitleStandsToTheQuery) {
  const std::vector<std::string>& written = GetParam().written;
  EXPECT_EQ(titleMatch(GetParam().title, queryWords(GetParam().query), GetParam().opening,
                       written.empty() ? nullptr : &written),
            GetParam().match)
      << GetParam().query;
}

INSTANTIATE_TEST_SUITE_P(
    Table, TitleMatches,
    testing::Values(
        TitleCase{"equals", {"logging", "cookbook"}, "Logging Cookbook", TitleMatch::Equals},
        TitleCase{"begins", {"json", "json", "encoder"}, "json", TitleMatch::Begins},
        TitleCase{
            "lastWordBegun", {"logging", "cookbook"}, "logging cook", TitleMatch::BeginsWithPrefix},
        TitleCase{"finishedWordIsWhole", {"sorting", "how", "to"}, "sort ", TitleMatch::None},
        TitleCase{"elsewhereInTheTitle", {"logging", "cookbook"}, "cookbook", TitleMatch::None},
        TitleCase{"titleOpensTheQuery",
                  {"alter", "table"},
                  "ALTER TABLE add col",
                  TitleMatch::OpensQuery},
        TitleCase{"titleOpensTheQueryOnlyWhole",
                  {"alter", "table"},
                  "alter tab",
                  TitleMatch::BeginsWithPrefix},
        TitleCase{
            "titleLongerThanTheQueryBegun", {"alter", "table"}, "alt table x", TitleMatch::None},
        TitleCase{
            "afterASectionNumber", {"9", "16", "json", "functions"}, "json", TitleMatch::Begins},
        TitleCase{
            "numberedEquals", {"3", "3", "foreign", "keys"}, "foreign keys ", TitleMatch::Equals},
        TitleCase{"theNumberItself", {"9", "16", "json"}, "9.16", TitleMatch::Begins},
        TitleCase{"onlyANumber", {"42"}, "answer", TitleMatch::None},
        // After what many of the course's titles open with, one step less than from the start.
        TitleCase{"afterTheCoursesOpening",
                  {"apache", "module", "mod_rewrite"},
                  "mod_rewrite",
                  TitleMatch::Begins,
                  2},
        TitleCase{"fromTheStartDespiteAnOpening",
                  {"apache", "module", "mod_rewrite"},
                  "apache module mod_rewrite",
                  TitleMatch::Equals,
                  2},
        TitleCase{"noWords", {"json"}, " ", TitleMatch::None},
        // A name typed as the program writes it, for a title shown in parts.
        TitleCase{"nameJoinsTheTitlesParts", {"gtk", "button"}, "GtkButton ", TitleMatch::Equals},
        TitleCase{"nameJoinedByUnderscores",
                  {"pango", "layout", "set_text"},
                  "pango_layout_set_text ",
                  TitleMatch::Equals},
        TitleCase{"nameSplitElsewhere",
                  {"adw", "messagedialog", "add_response"},
                  "adw_message_dialog_add_response ",
                  TitleMatch::Equals},
        TitleCase{"nameJoinsTheFirstParts",
                  {"gtk", "widget", "set_visible"},
                  "GtkWidget",
                  TitleMatch::Begins},
        TitleCase{
            "nameSpellsMoreThanTheTitle", {"gtk", "button"}, "GtkButtonBox ", TitleMatch::None},
        TitleCase{"nameSpellsOnlyPartOfAWord", {"gtk", "button"}, "gtkbut ", TitleMatch::None},
        // A library's prefix for the namespace the title names in full.
        TitleCase{"nameWithTheLibrarysPrefix",
                  {"gdkpixbuf", "pixbuf", "new_from_file"},
                  "gdk_pixbuf_new_from_file ",
                  TitleMatch::Equals},
        TitleCase{"nameWithAPrefixThenOnlyOneWord",
                  {"gdkpixbuf", "new_from_file"},
                  "gdk_new_from_file ",
                  TitleMatch::None},
        TitleCase{"nameWithAPrefixNotTheTitles",
                  {"gdkpixbuf", "pixbuf", "new_from_file"},
                  "gtk_pixbuf_new_from_file ",
                  TitleMatch::None},
        // A name typed in words, for a title that writes it as one.
        TitleCase{"wordsSpellAName",
                  {"gtk", "eventcontroller"},
                  "gtk event controller ",
                  TitleMatch::Equals,
                  0,
                  {"Gtk", "EventController"}},
        TitleCase{"wordsSpellANameJoinedByUnderscores",
                  {"layout", "set_text"},
                  "layout set text",
                  TitleMatch::Equals,
                  0,
                  {"Layout", "set_text"}},
        TitleCase{"wordsBeginAName",
                  {"eventcontroller", "key"},
                  "event contr",
                  TitleMatch::BeginsWithPrefix,
                  0,
                  {"EventController", "Key"}},
        TitleCase{"wordsSpellANameThenGoOn",
                  {"shortcutswindow", "class"},
                  "shortcuts window ",
                  TitleMatch::Begins,
                  0,
                  {"ShortcutsWindow", "Class"}},
        TitleCase{"wordsSpellLessThanAName",
                  {"eventcontroller"},
                  "event ",
                  TitleMatch::None,
                  0,
                  {"EventController"}},
        TitleCase{"wordsSpellMoreThanAName",
                  {"eventcontroller"},
                  "event controllers ",
                  TitleMatch::None,
                  0,
                  {"EventController"}},
        TitleCase{"wordsSpellAWordNotWrittenInParts",
                  {"howto"},
                  "how to ",
                  TitleMatch::None,
                  0,
                  {"howto"}},
        TitleCase{"wordsSpellNoNameOfATitleNotWritten",
                  {"eventcontroller"},
                  "event controller ",
                  TitleMatch::None}),
    [](const testing::TestParamInfo<TitleCase>& info) { return std::string(info.param.name); });

TEST(SharedOpenings, AreTheWordsThatOpenAQuarterOfTheTitles) {
  const std::vector<std::vector<std::string>> titles = {
      {"apache", "module", "mod_alias"},
      {"apache", "module", "mod_rewrite"},
      {"apache", "module", "mod_ssl"},
      {"apache", "module", "mod_dir"},
      {"apache", "tutorial", "cgi"},
      {"apache", "module"},  // never the whole title
      {"log", "files"},
      {"log", "rotation"},
      {"security", "tips"},
      {"caching", "guide"},
      {"glossary"},
      {"sitemap"},
      {"upgrading"},
      {"virtual", "hosts"},
  };
  // A quarter of 14 titles is 4: "apache module" opens 4 that go on, "log" 2.
  EXPECT_EQ(sharedOpenings(titles),
            (std::vector<size_t>{2, 2, 2, 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
  // Fewer than three titles share nothing.
  EXPECT_EQ(sharedOpenings({{"a", "b"}, {"a", "c"}}), (std::vector<size_t>{0, 0}));
}

struct TitleWordsCase {
  const char* title;
  std::vector<std::string> words;
};

class TitleWords : public testing::TestWithParam<TitleWordsCase> {};

TEST_P(TitleWords, LeaveOutAManualPagesSectionAndAPossessivesS) {
  EXPECT_EQ(titleWordsOf(GetParam().title), GetParam().words) << GetParam().title;
}

INSTANTIATE_TEST_SUITE_P(
    Table, TitleWords,
    testing::Values(TitleWordsCase{"ctest(1)", {"ctest"}},
                    TitleWordsCase{"git-config(1)", {"git", "config"}},
                    TitleWordsCase{"printf(3p)", {"printf"}},
                    TitleWordsCase{"Call f(x)", {"call", "f", "x"}},
                    TitleWordsCase{"Python (1991)", {"python", "1991"}},
                    TitleWordsCase{"openssl(1ssl)", {"openssl"}}, TitleWordsCase{"(1)", {"1"}},
                    TitleWordsCase{"9.16. JSON Functions", {"9", "16", "json", "functions"}},
                    // A possessive's "s" says nothing; a letter quoted alone does.
                    TitleWordsCase{"Django\xe2\x80\x99s cache", {"django", "cache"}},
                    TitleWordsCase{"Python's types", {"python", "types"}},
                    TitleWordsCase{"The 's' flag", {"the", "s", "flag"}}));

}  // namespace
