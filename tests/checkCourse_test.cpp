/*
 * Builds small courses on disk, runs checkCourse() on them and compares the findings, as lines of
 * text, with an exact list. checkCourse() takes no path and works on the current folder, so a
 * TempFolder, which enters its folder when made, has to exist before the call. describeAll()
 * flattens a report into strings, which makes the order of the findings part of the comparison.
 * The last two tests need no course: they fill a CheckReport by hand and look at what formatText()
 * and formatJson() make of it.
 */
#include "../check/checkCourse.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempFolder.h"

namespace {

using namespace std::string_literals;

std::string describe(const Finding& f) {
  // The severity's numeric value is the index, so this table has to follow the order of the enum:
  // a value of 0 prints error, 1 warning and 2 note. A further severity would read past the end.
  static const char* names[] = {"error", "warning", "note"};
  return f.file + ":" + std::to_string(f.line) + ": " + names[static_cast<int>(f.severity)] + ": " +
         f.message;
}

std::vector<std::string> describeAll(const CheckReport& report) {
  std::vector<std::string> lines;
  for (const Finding& f : report.findings) lines.push_back(describe(f));
  return lines;
}

// One fault of each kind, each on a line of its own.
void writeFaultyCourse(const TempFolder& course) {
  course.write("HTML/head.html",
               "<!DOCTYPE html><html><head><base href=\"$prgmURL\">\n"
               "<link rel=\"stylesheet\" href=\"HTML/style.css\">\n"
               "<link rel=\"stylesheet\" href=\"HTML/missing.css\">\n"
               "<script src=\"$prgmURLHTML/app.js\"></script>\n"
               "</head><body><a href=\"about:blank?page:lesson1\">1</a>\n");
  course.write("HTML/style.css", "");
  course.write("HTML/homepage.html",
               "<p>Home</p>\n"
               "<a href=\"about:blank?page:lesson9\">missing</a>\n"
               "<a href=\"about:blank?page:../outside\">out</a>\n"
               "<a href=\"about:blank?page:folder\">folder</a>\n"
               "<a href=\"about:blank?page:Lesson2\">case</a>\n"
               "<img src=\"HTML/images/gone.png\">\n"
               "<a href=\"https://www.example.org/star\">web</a>\n"
               "<a href=\"../secret.txt\">secret</a>\n"
               "<a href=\"#top\">top</a> <a href=\"about:blank?page:lesson2#part\">2</a>\n"
               "<a href=\"about:blank?page:lesson2#nowhere\">no</a> "
               "<a href=\"about:blank?page:lesson2#named\">named</a>\n"
               "<h2 id=\"here\">Here</h2> <a href=\"#here\">here</a> <a href=\"#gone\">gone</a>\n"
               "<a href=\" https://www.example.org/padded \">padded</a>\n"
               "<a href=\"about:blank?page:pipe\">pipe</a>\n");
  course.write("outside.html", "");
  course.write("HTML/folder.html/keep", "");
  // Opening a FIFO to read normally blocks until a writer comes, so a check that read it without
  // looking at its type first could hang here. The writes above have already made HTML, which
  // mkfifo() needs.
  mkfifo((course.path() + "/HTML/pipe.html").c_str(), 0644);
  // The NUL on the first line is text; the byte that is not UTF-8 is on the third.
  course.write("HTML/lesson1.html", "<p>One\0</p>\n<p>fine</p>\n<p>Caf\xe9</p>\n"s);
  course.write("HTML/lesson2.html", "<p id=\"part\">Two</p>\n<a name=\"named\"></a>\n");
  course.write("HTML/orphan.html", "<p>Nobody links here</p>\n");
  course.write("HTML/sub/orphan2.html", "");
  course.write("HTML/end.html", "<a href=\"about:blank\">home</a></body></html>\n");
}

TEST(CheckCourse, FindsEachFaultWhereItsCauseStands) {
  TempFolder course;
  writeFaultyCourse(course);
  const CheckReport report = checkCourse();
  const std::string root = course.path();
  EXPECT_EQ(describeAll(report),
            (std::vector<std::string>{
                "HTML/head.html:3: error: file \"HTML/missing.css\" not found",
                "HTML/head.html:4: warning: a second $prgmURL is never replaced: only the first "
                "in the head is",
                "HTML/head.html:4: error: file \"$prgmURLHTML/app.js\" not found",
                "HTML/homepage.html:2: error: page \"lesson9\" not found (HTML/lesson9.html)",
                "HTML/homepage.html:3: error: page \"../outside\" leads outside HTML "
                "(HTML/../outside.html)",
                "HTML/homepage.html:4: error: page \"folder\" is not a regular file "
                "(HTML/folder.html)",
                "HTML/homepage.html:5: error: page \"Lesson2\" not found (HTML/Lesson2.html)",
                "HTML/homepage.html:5: warning: page \"Lesson2\" differs only in case from "
                "HTML/lesson2.html: names are case-sensitive",
                "HTML/homepage.html:6: error: file \"HTML/images/gone.png\" not found",
                "HTML/homepage.html:7: note: web address https://www.example.org/star (not "
                "fetched)",
                "HTML/homepage.html:8: error: \"../secret.txt\" leads outside the course folder "
                "(" +
                    std::filesystem::path(root).parent_path().string() + "/secret.txt)",
                "HTML/homepage.html:10: warning: page \"lesson2\" has no section \"nowhere\"",
                "HTML/homepage.html:11: warning: page \"homepage\" has no section \"gone\"",
                "HTML/homepage.html:12: note: web address https://www.example.org/padded (not "
                "fetched)",
                "HTML/homepage.html:13: error: page \"pipe\" is not a regular file "
                "(HTML/pipe.html)",
                "HTML/lesson1.html:3: warning: not valid UTF-8: read as Windows-1252",
                "HTML/orphan.html:1: note: no link reaches page \"orphan\"",
                "HTML/sub/orphan2.html:1: note: no link reaches page \"sub/orphan2\"",
            }));
  // homepage, lesson1 and lesson2 are counted; orphans, missing targets and targets that are not
  // regular files are not.
  EXPECT_EQ(report.pagesChecked, 3u);
  EXPECT_EQ(exitStatusOf(report), 1);
}

// The document a link's section is looked for in is the head, the page and the end, as the viewer
// writes them; without a base address a "#section" stays on the page. A link in the head is on
// every page.
TEST(CheckCourse, FindsSectionsWhereTheViewerLooksForThem) {
  TempFolder course;
  // The link counts on each page: homepage has the id main and other does not, so the finding
  // names other but stands at the head's line.
  course.write("HTML/head.html", "<html><body id=\"body\"><a href=\"#main\">skip</a>\n");
  // #body is found in the head and #foot in the end, though both links name other. The
  // percent-escapes in the second link decode to the UTF-8 bytes written in the id of the h2.
  course.write("HTML/homepage.html",
               "<main id=\"main\"><a href=\"about:blank?page:other#body\">1</a>\n"
               "<a href=\"#r%C3%A9sum%C3%A9\">2</a><h2 id=\"r\xc3\xa9sum\xc3\xa9\">R</h2>\n"
               "<a href=\"about:blank?page:other#foot\">3</a></main>\n");
  course.write("HTML/other.html", "<p>No main here</p>\n<input name=\"q\"><a href=\"#q\">q</a>\n");
  course.write("HTML/end.html", "<footer id=\"foot\"></footer></body></html>\n");
  EXPECT_EQ(describeAll(checkCourse()),
            (std::vector<std::string>{
                "HTML/head.html:1: warning: page \"other\" has no section \"main\"",
                "HTML/other.html:2: warning: page \"other\" has no section \"q\"",
            }));
}

TEST(CheckCourse, LocalFilesNeedTheHeadsBaseAddress) {
  TempFolder course;
  course.write("HTML/head.html", "<html><body>\n");
  course.write("HTML/homepage.html", "<p>Home</p>\n<img src=\"HTML/sky.png\">\n");
  course.write("HTML/sky.png", "");
  course.write("HTML/end.html", "</body></html>\n");
  EXPECT_EQ(describeAll(checkCourse()),
            (std::vector<std::string>{"HTML/homepage.html:2: warning: \"HTML/sky.png\" cannot "
                                      "load: the head has no $prgmURL to give the page a base "
                                      "address"}));

  // $prgmURL now occurs, but in a link and not in a base element. It gives s.css a full address,
  // so that file has no finding, while the relative image still cannot load and gets the other
  // message.
  course.write("HTML/head.html", "<html><head><link href=\"$prgmURLHTML/s.css\"></head><body>\n");
  course.write("HTML/s.css", "");
  EXPECT_EQ(describeAll(checkCourse()),
            (std::vector<std::string>{"HTML/homepage.html:2: warning: \"HTML/sky.png\" cannot "
                                      "load: it is relative, and the head sets no <base "
                                      "href=\"$prgmURL\">"}));
}

TEST(CheckCourse, TheSampleCourseIsClean) {
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(SOURCE_DIR);
  const CheckReport report = checkCourse();
  std::filesystem::current_path(previous);
  EXPECT_EQ(describeAll(report), std::vector<std::string>{});
  // Without this, a crawl that followed no links could pass with an empty list too.
  EXPECT_GT(report.pagesChecked, 1u);
  EXPECT_EQ(exitStatusOf(report), 0);
}

TEST(CheckReport, KeepsEachFindingOnOneLine) {
  const CheckReport report{1,
                           {{"HTML/b.html", 2, Severity::Warning, "\"a\r\nb.png\" cannot load"}}};
  const std::string text = formatText(report);
  // With no line end in the text, find() gives npos and adding 1 wraps to 0, so the comparison is
  // with an empty string and fails.
  EXPECT_EQ(text.substr(0, text.find('\n') + 1),
            "HTML/b.html:2: warning: \"a\\r\\nb.png\" cannot load\n");
}

TEST(CheckReport, PrintsInTheCompilersFormAndAsJson) {
  CheckReport report;
  report.pagesChecked = 2;
  // The second finding names no kind and is the "1 other" of the summary. The \xff byte is not
  // valid UTF-8: formatText() passes it on, while formatJson() writes U+FFFD, the bytes ef bf bd,
  // in its place.
  report.findings = {
      {"HTML/homepage.html", 4, Severity::Error, "page \"lesson9\" not found", Kind::MissingPage},
      {"HTML/homepage.html", 5, Severity::Warning, "page \"Lesson9\" differs only in case"},
      {"HTML/a\xff.html", 1, Severity::Note, "no link reaches page \"a\"", Kind::UnreachedPage},
      {"HTML/b.html", 1, Severity::Note, "no link reaches page \"b\"", Kind::UnreachedPage}};
  const std::string summary =
      "2 pages checked: 1 error, 1 warning, 2 notes (1 missing page, 2 unreached pages, 1 other)\n";
  EXPECT_EQ(formatText(report),
            "HTML/homepage.html:4: error: page \"lesson9\" not found\n"
            "HTML/homepage.html:5: warning: page \"Lesson9\" differs only in case\n"
            "HTML/a\xff.html:1: note: no link reaches page \"a\"\n"
            "HTML/b.html:1: note: no link reaches page \"b\"\n" +
                summary);
  EXPECT_EQ(formatText(report, Listing::ErrorsOnly),
            "HTML/homepage.html:4: error: page \"lesson9\" not found\n" + summary);
  EXPECT_EQ(formatText(CheckReport{61, {}}), "61 pages checked: 0 errors, 0 warnings, 0 notes\n");
  const std::string json = formatJson(report);
  // JSON lists a kind with a count of zero, such as web-address, which the text summary leaves
  // out.
  for (const char* part :
       {"\"pages\" : 2", "\"errors\" : 1", "\"notes\" : 2", "\"missing-page\" : 1",
        "\"unreached-page\" : 2", "\"web-address\" : 0", "\"other\" : 1",
        "\"message\" : \"page \\\"lesson9\\\" not found\"", "\"line\" : 4",
        "\"severity\" : \"note\"", "\"kind\" : \"unreached-page\"",
        "\"file\" : \"HTML/a\xef\xbf\xbd.html\""}) {
    EXPECT_NE(json.find(part), std::string::npos) << part << "\n" << json;
  }
}

}  // namespace
