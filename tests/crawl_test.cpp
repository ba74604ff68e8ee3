/*
 * Crawls a small course and checks which pages are found, in what order, and what is kept of their
 * links. The fixture writes the same course before each test; a test may then change files before
 * it calls crawlCourse(), which works on the current folder. Tests pick pages by position, so an
 * index such as pages[4] rests on the order that the first test sets down. A kept link refers to
 * the content's links by index, and addressOf() and targetOf() turn it back into an address or a
 * file.
 */
#include "../course/crawl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TempFolder.h"

namespace {

std::vector<std::string> namesOf(const CourseCrawl& crawl) {
  std::vector<std::string> names;
  for (const CoursePage& page : crawl.pages) names.push_back(page.name);
  return names;
}

class Crawl : public testing::Test {
 protected:
  Crawl() {
    course.write("HTML/head.html",
                 "<html><body><nav><a href=\"about:blank\">Home</a>\n"
                 "<a href=\"about:blank?page:lesson1\">1</a></nav>\n");
    course.write("HTML/homepage.html",
                 "<p>Home</p>\n"
                 "<a href=\"about:blank?page:lesson1\">again</a>\n"
                 "<a href=\"about:blank?page:lesson9\">missing</a>\n"
                 "<a href=\"about:blank?page:../secret\">outside</a>\n"
                 "<a href=\"about:blank?page:sub/deep\">deep</a>\n"
                 "<a href=\"#top\">top</a> <a href=\"lesson2.html\">file</a>\n");
    // The five characters between the question mark and the name need not be "page:": the second
    // link still leads to lesson2, with "part" as its section.
    course.write("HTML/lesson1.html",
                 "<a href=\"about:blank\">home</a>\n"
                 "<area href=\"about:blank?xxxxxlesson2#part\">\n");
    // The escapes %C3%A7 stand for the two UTF-8 bytes in the file name written next.
    course.write("HTML/lesson2.html",
                 "<a href=\"about:blank?page:lesson1\">back</a>\n"
                 "<a href=\"about:blank?page:le%C3%A7on\">accent</a>");
    course.write("HTML/le\xc3\xa7on.html", "<p>Le\xc3\xa7on</p>");
    course.write("HTML/sub/deep.html", "<p>Deep</p>");
    course.write("HTML/endonly.html", "<p>Only the end links here</p>");
    course.write("HTML/orphan.html", "<p>No link reaches me</p>");
    course.write("HTML/end.html", "<footer><a href=\"about:blank?page:endonly\">e</a></footer>");
    course.write("secret.html", "<p>Outside</p>");
  }
  TempFolder course;
};

TEST_F(Crawl, ReachesEachLinkedPageOnceInReadingOrder) {
  const CourseCrawl crawl = crawlCourse();
  // The crawl is breadth first, and links count in the order head, page, end: homepage brings
  // lesson1 from the head, sub/deep from its own text and endonly from the end. Only then do
  // lesson1's links add lesson2, and lesson2's add the last page.
  EXPECT_EQ(namesOf(crawl), (std::vector<std::string>{"homepage", "lesson1", "sub/deep", "endonly",
                                                      "lesson2", "le\xc3\xa7on"}));
  EXPECT_EQ(crawl.pages[0].address, "about:blank");
  EXPECT_EQ(crawl.pages[2].bodyFile, "HTML/sub/deep.html");
  // The section belongs to the link; the page opens at its top.
  EXPECT_EQ(crawl.pages[4].address, "about:blank?xxxxxlesson2");
  EXPECT_EQ(crawl.pages[5].content->text, "Le\xc3\xa7on");
}

TEST_F(Crawl, LeavesOutWhatCannotBeReadAndWhatNoLinkReaches) {
  const CourseCrawl crawl = crawlCourse();
  // The lines below index this list, so the test has to stop here if it is short. secret.html does
  // exist, but its path leaves HTML and it is listed as unread.
  ASSERT_EQ(crawl.unread.size(), 2u);
  EXPECT_EQ(crawl.unread[0].bodyFile, "HTML/lesson9.html");
  EXPECT_EQ(crawl.unread[0].error, "File not found: HTML/lesson9.html");
  EXPECT_EQ(crawl.unread[1].bodyFile, "HTML/../secret.html");
  for (const CoursePage& page : crawl.pages) {
    EXPECT_NE(page.content->text, "Outside");
    EXPECT_NE(page.name, "orphan");
  }
}

// The page links, among the fragment's links: "#top" and a file are not pages.
std::vector<std::string> pageLinksOf(const PageContent& content,
                                     const std::vector<PageLink>& pageLinks) {
  std::vector<std::string> links;
  // link.link is the position in the content's links, where the line number is kept.
  for (const PageLink& link : pageLinks) {
    links.push_back(addressOf(content, link) + " line " +
                    std::to_string(content.links[link.link].line));
  }
  return links;
}

TEST_F(Crawl, KeepsEachPageLinkWithItsLine) {
  const CourseCrawl crawl = crawlCourse();
  EXPECT_EQ(pageLinksOf(*crawl.head.content, crawl.head.links),
            (std::vector<std::string>{"about:blank line 1", "about:blank?page:lesson1 line 2"}));
  const CoursePage& home = crawl.pages[0];
  EXPECT_EQ(pageLinksOf(*home.content, home.links),
            (std::vector<std::string>{
                "about:blank?page:lesson1 line 2", "about:blank?page:lesson9 line 3",
                "about:blank?page:../secret line 4", "about:blank?page:sub/deep line 5"}));
  EXPECT_EQ(home.content->links.size(), 6u);  // every link stays in the content
  EXPECT_EQ(pageLinksOf(*crawl.end.content, crawl.end.links),
            (std::vector<std::string>{"about:blank?page:endonly line 1"}));
}

// As the engine reads an address: spaces and line ends around it are no part of it. A "#" leads
// to a section unless the page set has a file of the whole name.
TEST_F(Crawl, FollowsLinksAsTheEngineReadsThem) {
  course.write(
      "HTML/sub/deep.html",
      "<a href=\" \tabout:blank?page:orphan\n\">o</a>\n"
      "<a href=\"about:blank?page:old#1\">whole</a><a href=\"about:blank?page:old#2\">2</a>");
  // With this file present "old#1" is a whole page name and its fragment is empty. There is no
  // old#2.html, so that link splits into the page old and the section 2.
  course.write("HTML/old#1.html", "");
  course.write("HTML/old.html", "");
  const CourseCrawl crawl = crawlCourse();
  const std::vector<std::string> names = namesOf(crawl);
  // The index below is right only while sub/deep is third, which its new links do not change: they
  // are followed after those of the home page.
  ASSERT_EQ(names.at(2), "sub/deep");
  const CoursePage& deep = crawl.pages[2];
  ASSERT_EQ(deep.links.size(), 3u);
  EXPECT_EQ(addressOf(*deep.content, deep.links[0]), "about:blank?page:orphan");
  EXPECT_NE(std::find(names.begin(), names.end(), "orphan"), names.end());
  const PageTarget whole = targetOf(*deep.content, deep.links[1]);
  EXPECT_EQ(whole.bodyFile, "HTML/old#1.html");
  EXPECT_EQ(whole.fragment, "");
  const PageTarget section = targetOf(*deep.content, deep.links[2]);
  EXPECT_EQ(section.bodyFile, "HTML/old.html");
  EXPECT_EQ(section.fragment, "2");
  const CoursePage& lesson1 = crawl.pages[1];
  EXPECT_EQ(targetOf(*lesson1.content, lesson1.links[1]).fragment, "part");
}

TEST_F(Crawl, ReadsAgainOnlyThePagesWhoseFilesChanged) {
  const CourseCrawl first = crawlCourse();
  course.write("HTML/sub/deep.html", "<p>Deeper now</p>");
  course.write("HTML/lesson2.html", "<a href=\"about:blank?page:orphan\">now linked</a>");
  const CourseCrawl second = crawlCourse(knownPagesOf(first));
  EXPECT_EQ(namesOf(second), (std::vector<std::string>{"homepage", "lesson1", "sub/deep", "endonly",
                                                       "lesson2", "orphan"}));
  // homepage was not rewritten and keeps its earlier content. lesson2 was, and as it now links to
  // orphan instead of the accented page, the one comes into the list and the other drops out.
  EXPECT_EQ(second.pages[0].content, first.pages[0].content);
  EXPECT_EQ(second.pages[2].content->text, "Deeper now");
  EXPECT_NE(second.pages[4].content, first.pages[4].content);
}

TEST_F(Crawl, FollowsTheHeadAndEndLinksWhenTheHomePageIsMissing) {
  std::filesystem::remove(course.path() + "/HTML/homepage.html");
  const CourseCrawl crawl = crawlCourse();
  // sub/deep is absent because only the home page links to it; lesson1 and endonly come from the
  // head and the end.
  EXPECT_EQ(namesOf(crawl),
            (std::vector<std::string>{"lesson1", "endonly", "lesson2", "le\xc3\xa7on"}));
  EXPECT_EQ(crawl.unread.at(0).bodyFile, "HTML/homepage.html");
}

}  // namespace
