#include "../course/pageTitles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempFolder.h"

namespace {

struct TitlesCase {
  const char* name;
  std::vector<std::string> bodies;  // the pages after the home page, which links to each
  std::vector<std::string> titles;  // of the home page ("Home"), then of each
  // The texts of the home page's links, in the same order; by default each page's file name,
  // which names nothing.
  std::vector<std::string> linkTexts = {};
};

class PageTitles : public testing::TestWithParam<TitlesCase> {};

TEST_P(PageTitles, AreThePagesOwnHeadings) {
  TempFolder course;
  std::string home = "<h1>Home</h1>";
  for (size_t i = 0; i < GetParam().bodies.size(); ++i) {
    const std::string name = "page" + std::to_string(i);
    course.write("HTML/" + name + ".html", GetParam().bodies[i]);
    const std::vector<std::string>& texts = GetParam().linkTexts;
    home +=
        "<a href=\"about:blank?page:" + name + "\">" + (texts.empty() ? name : texts[i]) + "</a>";
  }
  course.write("HTML/head.html", "<html><body>");
  course.write("HTML/homepage.html", home);
  course.write("HTML/end.html", "</body></html>");
  const CourseCrawl crawl = crawlCourse();
  std::vector<std::string> titles;
  for (const PageTitle& title : pageTitlesOf(crawl, linkNamesOf(crawl))) {
    titles.push_back(title.text);
  }
  EXPECT_EQ(titles, GetParam().titles);
}

const char* const kBanner = "<h1>Site documentation</h1>";

INSTANTIATE_TEST_SUITE_P(
    Table, PageTitles,
    testing::Values(
        TitlesCase{"firstH1ElseFirstHeadingElseName",
                   {"<h2>Intro</h2><h1>Stars</h1>", "<h3>Planets</h3>", "<p>no heading</p>"},
                   {"Home", "Stars", "Planets", "page2"}},
        TitlesCase{
            "aBannerOnMostPagesIsSkipped",
            {std::string(kBanner) + "<h1>Models</h1>", std::string(kBanner) + "<h2>Views</h2>",
             std::string(kBanner) + "<h1>Forms</h1>"},
            {"Home", "Models", "Views", "Forms"}},
        TitlesCase{"aPageWithOnlyTheBannerKeepsIt",
                   {std::string(kBanner) + "<h1>Models</h1>", kBanner, kBanner},
                   {"Home", "Models", "Site documentation", "Site documentation"}},
        TitlesCase{"twoPagesAlikeAreTitledAlike",
                   {"<h1>Exercises</h1><h2>One</h2>", "<h1>Exercises</h1><h2>Two</h2>"},
                   {"Home", "Exercises", "Exercises"}},
        TitlesCase{"sharedByLessThanHalf",
                   {std::string(kBanner) + "<h1>A</h1>", std::string(kBanner) + "<h1>B</h1>",
                    std::string(kBanner) + "<h1>C</h1>", "<h1>D</h1>", "<h1>E</h1>", "<h1>F</h1>",
                    "<h1>G</h1>"},
                   {"Home", "Site documentation", "Site documentation", "Site documentation", "D",
                    "E", "F", "G"}},
        // A heading that is all a link to another page names that page, as a banner over the
        // pages of a part does; one that links to its own page, only in part, or to a script,
        // titles it.
        TitlesCase{"aHeadingThatLinksElsewhereNamesThatPage",
                   {"<a href=\"about:blank?page:page1\"><h2>C Interface</h2></a>"
                    "<h2>Closing a connection</h2>",
                    "<h1><a href=\"about:blank?page:page1\">Interface</a></h1>",
                    "<h3><a href=\"about:blank\">Course</a></h3><p>Text</p>",
                    "<h1><a href=\"about:blank\">Gtk</a> Stack</h1>",
                    "<a href=\"javascript:toggle()\"><h2>Details</h2></a>"},
                   {"Home", "Closing a connection", "Interface", "page2", "Gtk Stack", "Details"}},
        // A heading that three pages have is less their title than what the links call each; a
        // page the links do not name keeps it, and so does the home page, whose heading names the
        // course.
        TitlesCase{
            "aHeadingOfSeveralPagesGivesWayToTheirLinksNames",
            {"<h1>1. Overview</h1><p>a</p>", "<h1>1. Overview</h1><p>b</p>",
             "<h1>1. Overview</h1><p>c</p>", "<h1>Exercises</h1>", "<h1>Exercises</h1>",
             "<h1>Home</h1><a href=\"about:blank\">Main menu</a>",
             "<h1>Home</h1><a href=\"about:blank\">Main menu</a>"},
            {"Home", "ATTACH", "DETACH", "1. Overview", "Exercises", "Exercises", "Home", "Home"},
            {"ATTACH", "DETACH", "page2", "Exercise one", "Exercise two", "page5", "page6"}},
        // Doxygen's title, the groups the class is in left out; after a heading, a div of that
        // class titles a note.
        TitlesCase{"aTitleDivBeforeAnyHeading",
                   {"<div class=\"headertitle\"><div class=\"title\">Gtk::Box Class Reference"
                    "<div class=\"ingroups\"><a href=\"g\">Widgets</a></div></div></div>"
                    "<h2>Public Member Functions</h2>",
                    "<h1>git-show</h1><div class=\"title\">Note</div>",
                    "<div class=\"titles\">Not a title</div><h2>Setup</h2>"},
                   {"Home", "Gtk::Box Class Reference", "git-show", "Setup"}}),
    [](const testing::TestParamInfo<TitlesCase>& info) { return std::string(info.param.name); });

}  // namespace
