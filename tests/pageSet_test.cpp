/*
 * Checks the way from a link's address to the text of a body file: pagePart takes the part out of
 * the address, bodyFileName makes a name under HTML/ of it, and readPageSetFile reads that name or
 * throws PageFileError. The address cases compare strings and read nothing, so a name leading out
 * of the folder is a right answer there. The containment tests are where such a name must fail,
 * and they build their folder before they read. Telling page addresses from others and filling the
 * placeholder are tested apart from this path.
 */
#include "../pages/pageSet.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <vector>

#include "../pages/PageFileError.h"
#include "../pages/readFile.h"
#include "TempFolder.h"

namespace {

struct AddressCase {
  const char* name;
  const char* address;
  const char* part;
  // A std::string, unlike the other fields, because the expected name can hold a NUL: as a C
  // string, the one in escapedNul would end after "HTML/a".
  std::string file;
};

class PageAddress : public testing::TestWithParam<AddressCase> {};

TEST_P(PageAddress, NamesItsBodyFile) {
  // The part is checked still percent-encoded; decoding shows only in the file name made from it.
  const std::string part = pagePart(GetParam().address);
  EXPECT_EQ(part, GetParam().part);
  EXPECT_EQ(bodyFileName(part), GetParam().file);
}

using namespace std::string_literals;

// Five characters go from the front, counted after decoding, not in bytes: "%C3%BCber:" is ten
// characters as written and six bytes decoded, but five characters, so "Übung 2" is left. With
// five or fewer in all, the name is empty and gives "HTML/.html". The literal for that name is
// split after \x9c, as the "b" that follows would otherwise be read as one more hex digit. Case
// names become test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Links, PageAddress,
    testing::Values(
        AddressCase{"home", "about:blank", "about:blank", "HTML/homepage.html"},
        AddressCase{"page", "about:blank?page:lesson1", "page:lesson1", "HTML/lesson1.html"},
        AddressCase{"anyLeadIn", "about:blank?zzzzzlesson1", "zzzzzlesson1", "HTML/lesson1.html"},
        AddressCase{"caseKept", "about:blank?page:Lesson1", "page:Lesson1", "HTML/Lesson1.html"},
        AddressCase{"emptyPart", "about:blank?", "", "HTML/.html"},
        AddressCase{"shortLeadIn", "about:blank?abc", "abc", "HTML/.html"},
        AddressCase{"leadInOnly", "about:blank?12345", "12345", "HTML/.html"},
        // The name runs to the end: nothing in it is a separator of its own.
        AddressCase{"separatorsKept", "about:blank?12345a#b?c&d", "12345a#b?c&d",
                    "HTML/a#b?c&d.html"},
        AddressCase{"multibyteLeadIn", "about:blank?\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9x",
                    "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9x", "HTML/x.html"},
        // The view reports links percent-encoded; the part stays so, the name is the author's.
        AddressCase{"accent", "about:blank?page:le%C3%A7on", "page:le%C3%A7on",
                    "HTML/le\xc3\xa7on.html"},
        AddressCase{"accentUnencoded", "about:blank?page:le\xc3\xa7on", "page:le\xc3\xa7on",
                    "HTML/le\xc3\xa7on.html"},
        AddressCase{"space", "about:blank?page:lesson%20one", "page:lesson%20one",
                    "HTML/lesson one.html"},
        AddressCase{"nonAsciiLeadIn", "about:blank?%C3%BCber:%C3%9Cbung%202",
                    "%C3%BCber:%C3%9Cbung%202",
                    "HTML/\xc3\x9c"
                    "bung 2.html"},
        AddressCase{"escapedLeadIn", "about:blank?page%3Alesson1", "page%3Alesson1",
                    "HTML/lesson1.html"},
        AddressCase{"strayPercent", "about:blank?page:100%", "page:100%", "HTML/100%.html"},
        AddressCase{"strayPercentBeforeEscape", "about:blank?page:5%%20off", "page:5%%20off",
                    "HTML/5% off.html"},
        // Not UTF-8 once decoded: the name is taken as the link has it.
        AddressCase{"invalidUtf8Kept", "about:blank?page:le%E7on", "page:le%E7on",
                    "HTML/le%E7on.html"},
        // What decoding yields is a file name like any other, for resolveInPageSet to contain.
        AddressCase{"escapedSlash", "about:blank?page:sub%2Fpage", "page:sub%2Fpage",
                    "HTML/sub/page.html"},
        AddressCase{"escapedDots", "about:blank?page:%2e%2e/secret", "page:%2e%2e/secret",
                    "HTML/../secret.html"},
        AddressCase{"escapedNul", "about:blank?page:a%00b", "page:a%00b", "HTML/a\0b.html"s},
        AddressCase{"escapedNulInLeadIn", "about:blank?page%00x", "page%00x", "HTML/x.html"},
        // Not a page address at all: its first five characters go all the same.
        AddressCase{"webAddress", "http://example.com/a", "http://example.com/a",
                    "HTML///example.com/a.html"}),
    [](const auto& info) { return info.param.name; });

TEST(PageAddressKind, OnlyTheHomePageAndLinksAfterItsQuestionMarkArePages) {
  for (const char* address : {"about:blank", "about:blank?", "about:blank?page:lesson1",
                              "about:blank?page:lesson2#part3", "about:blank?x"}) {
    EXPECT_TRUE(isPageAddress(address)) << address;
  }
  // Several of these are near misses: something other than "?" straight after "about:blank",
  // capitals, a leading space, or the whole address further on in a longer one. The match is exact
  // and from the first character.
  for (const char* address :
       {"", "about:blank#top", "about:blankpage:lesson1", "about:srcdoc", "ABOUT:BLANK",
        " about:blank", "data:text/html,about:blank?page:lesson1", "course:///c/HTML/notes.txt",
        "file:///c/HTML/lesson1.html", "https://example.com/about:blank?page:lesson1"}) {
    EXPECT_FALSE(isPageAddress(address)) << address;
  }
}

TEST(Placeholder, OnlyTheFirstIsFilled) {
  EXPECT_EQ(fillPlaceholder("<base href=\"$prgmURL\">$prgmURL", "course:///c/"),
            "<base href=\"course:///c/\">$prgmURL");
  // Without a placeholder the text comes back unchanged, and a name in another case is no
  // placeholder.
  EXPECT_EQ(fillPlaceholder("<head></head>", "course:///c/"), "<head></head>");
  EXPECT_EQ(fillPlaceholder("$PRGMURL", "course:///c/"), "$PRGMURL");
}

class PageSetContainment : public testing::Test {
 protected:
  PageSetContainment() {
    course.write("HTML/inside.html", "in");
    course.write("HTML/sub/page.html", "sub");
    course.write("secret.html", "secret");
    // A link's target is taken from the folder that holds the link, so out.html leads to the
    // secret.html beside HTML, while alias.html stays inside.
    symlink("../secret.html", (course.path() + "/HTML/out.html").c_str());
    symlink("inside.html", (course.path() + "/HTML/alias.html").c_str());
  }
  TempFolder course;
};

TEST_F(PageSetContainment, ReadsFilesInsideTheFolder) {
  // The files are written without a line end, yet are read with a "\r" after the last line.
  EXPECT_EQ(readPageSetFile("HTML/inside.html"), "in\r");
  EXPECT_EQ(readPageSetFile("HTML/sub/page.html"), "sub\r");
  EXPECT_EQ(readPageSetFile("HTML/alias.html"), "in\r");
}

TEST_F(PageSetContainment, RefusesNamesLeadingOutsideAsMissing) {
  // The first three lead to a secret.html that exists, so only the containment can make them fail.
  // The last is longer than the 255 bytes that common file systems allow a name, and that failure
  // must come out as a PageFileError too.
  for (const std::string& name : std::vector<std::string>{
           "HTML/../secret.html", "HTML/out.html", "HTML/sub/../../secret.html",
           "HTML/" + std::string(300, 'a') + ".html"}) {
    try {
      readPageSetFile(name);
      // Unlike FAIL, this does not leave the test, so the remaining names are still tried.
      ADD_FAILURE() << name << " was read";
    } catch (const PageFileError& error) {
      // The message gives the name as it was asked for, not the path it leads to.
      EXPECT_NE(std::string(error.what()).find(name), std::string::npos) << error.what();
    }
  }
}

// The system takes a name only up to a NUL byte, which would read HTML/inside.html here.
TEST_F(PageSetContainment, NameWithANulByteIsMissing) {
  using namespace std::string_literals;
  // The s suffix keeps the whole literal; without it the string would end at the NUL and name a
  // file that exists.
  EXPECT_THROW(readPageSetFile("HTML/inside.html\0.png"s), PageFileError);
}

TEST(PageSetFolder, MissingFolderFailsAsMissingFile) {
  // Here even the HTML folder is absent, not just the file in it, and the message must be the same
  // as for a missing file.
  TempFolder empty;
  try {
    readPageSetFile("HTML/head.html");
    FAIL();
  } catch (const PageFileError& error) {
    EXPECT_STREQ(error.what(), "File not found: HTML/head.html");
  }
}

}  // namespace
