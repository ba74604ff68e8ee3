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
    course.write("HTML/lesson1.html",
                 "<a href=\"about:blank\">home</a>\n"
                 "<area href=\"about:blank?xxxxxlesson2#part\">\n");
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
  ASSERT_EQ(crawl.unread.size(), 2u);
  EXPECT_EQ(crawl.unread[0].bodyFile, "HTML/lesson9.html");
  EXPECT_EQ(crawl.unread[0].error, "File not found: HTML/lesson9.html");
  EXPECT_EQ(crawl.unread[1].bodyFile, "HTML/../secret.html");
  for (const CoursePage& page : crawl.pages) {
    EXPECT_NE(page.content->text, "Outside");
    EXPECT_NE(page.name, "orphan");
  }
}

TEST_F(Crawl, KeepsEachPageLinkWithItsLine) {
  const CourseCrawl crawl = crawlCourse();
  ASSERT_EQ(crawl.head.links.size(), 2u);
  EXPECT_EQ(crawl.head.links[1].address, "about:blank?page:lesson1");
  EXPECT_EQ(crawl.head.links[1].line, 2);
  const std::vector<PageLink>& home = crawl.pages[0].links;
  ASSERT_EQ(home.size(), 4u);  // "#top" and a file are not pages
  EXPECT_EQ(home[3].address, "about:blank?page:sub/deep");
  EXPECT_EQ(home[3].line, 5);
  ASSERT_EQ(crawl.end.links.size(), 1u);
  EXPECT_EQ(crawl.end.links[0].line, 1);
  // The content keeps the other links; the page links are not held twice.
  ASSERT_EQ(crawl.pages[0].content->links.size(), 2u);
  EXPECT_EQ(crawl.pages[0].content->links[0].href, "#top");
}

// As the engine reads an address: spaces and line ends around it are no part of it. A "#" leads
// to a section unless the page set has a file of the whole name.
TEST_F(Crawl, FollowsLinksAsTheEngineReadsThem) {
  course.write(
      "HTML/sub/deep.html",
      "<a href=\" \tabout:blank?page:orphan\n\">o</a>\n"
      "<a href=\"about:blank?page:old#1\">whole</a><a href=\"about:blank?page:old#2\">2</a>");
  course.write("HTML/old#1.html", "");
  course.write("HTML/old.html", "");
  const CourseCrawl crawl = crawlCourse();
  const std::vector<std::string> names = namesOf(crawl);
  ASSERT_EQ(names.at(2), "sub/deep");
  const std::vector<PageLink>& links = crawl.pages[2].links;
  ASSERT_EQ(links.size(), 3u);
  EXPECT_EQ(links[0].address, "about:blank?page:orphan");
  EXPECT_NE(std::find(names.begin(), names.end(), "orphan"), names.end());
  EXPECT_EQ(targetOf(links[1]).bodyFile, "HTML/old#1.html");
  EXPECT_EQ(targetOf(links[1]).fragment, "");
  EXPECT_EQ(targetOf(links[2]).bodyFile, "HTML/old.html");
  EXPECT_EQ(targetOf(links[2]).fragment, "2");
  EXPECT_EQ(targetOf(crawl.pages[1].links[1]).fragment, "part");  // lesson1's link to lesson2
}

TEST_F(Crawl, ReadsAgainOnlyThePagesWhoseFilesChanged) {
  const CourseCrawl first = crawlCourse();
  course.write("HTML/sub/deep.html", "<p>Deeper now</p>");
  course.write("HTML/lesson2.html", "<a href=\"about:blank?page:orphan\">now linked</a>");
  const CourseCrawl second = crawlCourse(knownPagesOf(first));
  EXPECT_EQ(namesOf(second), (std::vector<std::string>{"homepage", "lesson1", "sub/deep", "endonly",
                                                       "lesson2", "orphan"}));
  EXPECT_EQ(second.pages[0].content, first.pages[0].content);
  EXPECT_EQ(second.pages[2].content->text, "Deeper now");
  EXPECT_NE(second.pages[4].content, first.pages[4].content);
}

TEST_F(Crawl, FollowsTheHeadAndEndLinksWhenTheHomePageIsMissing) {
  std::filesystem::remove(course.path() + "/HTML/homepage.html");
  const CourseCrawl crawl = crawlCourse();
  EXPECT_EQ(namesOf(crawl),
            (std::vector<std::string>{"lesson1", "endonly", "lesson2", "le\xc3\xa7on"}));
  EXPECT_EQ(crawl.unread.at(0).bodyFile, "HTML/homepage.html");
}

}  // namespace
