/*
 * Checks by two tables how release notes are told from other pages: one gives lists of headings to
 * isReleaseNotes, the other single titles to namesAVersion. A list of headings is first built into
 * a small page and parsed with parsePageFragment, so the parser has a part in the result. The
 * false rows hold numbers as well, which shows that a number alone does not decide.
 */
#include "../course/releaseNotes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NotesCase {
  // Ends the test's name in gtest, so it must differ from row to row and hold no spaces or dashes.
  const char* name;
  // In page order, top first: the same versions in another order can give another answer.
  std::vector<std::string> headings;
  bool releaseNotes;
};

class ReleaseNotes : public testing::TestWithParam<NotesCase> {};

TEST_P(ReleaseNotes, AreTheirVersionsNewestFirst) {
  std::string html = "<h1>Changes</h1>";
  for (const std::string& heading : GetParam().headings) html += "<h2>" + heading + "</h2><p>x</p>";
  EXPECT_EQ(isReleaseNotes(parsePageFragment(html)), GetParam().releaseNotes);
}

// Three falling versions are too few, while five pass. In "mostlyGoingUp" 8 of the 13 steps from
// one heading to the next rise and 5 fall, as 1.3 to 1.2.1, so some falling steps are not enough.
INSTANTIATE_TEST_SUITE_P(
    Table, ReleaseNotes,
    testing::Values(
        NotesCase{
            "versionsNewestFirst",
            {"Version 3.1.2", "Version 3.1.1", "Version 3.1.0", "Version 3.0.3", "Version 3.0.2"},
            true},
        NotesCase{"releasedOnADate",
                  {"1.4.46 (2023-01-03)", "1.4.45 (2022-12-10)", "1.4.44", "1.4.43", "1.3.24"},
                  true},
        NotesCase{"preReleases", {"2.1", "2.0", "2.0rc1", "1.1.1", "1.1", "1.0"}, true},
        NotesCase{"tooFewVersions", {"3.1.2", "3.1.1", "3.1.0"}, false},
        NotesCase{"numberedSections",
                  {"5.1. Lists", "5.1.1. Stacks", "5.1.2. Queues", "5.2. Tuples", "5.3. Sets"},
                  false},
        NotesCase{"groupedByTheVersionThatBroughtThem",
                  {"Policies Introduced by CMake 3.27", "Policies Introduced by CMake 3.26",
                   "Policies Introduced by CMake 3.25", "Policies Introduced by CMake 3.24",
                   "Policies Introduced by CMake 3.23"},
                  false},
        NotesCase{"mostlyGoingUp",
                  {"1.0", "1.1", "1.2", "1.3", "1.2.1", "1.4", "1.5", "1.3.1", "1.6", "1.4.1",
                   "1.7", "1.5.1", "1.8", "1.6.1"},
                  false}),
    [](const testing::TestParamInfo<NotesCase>& info) { return std::string(info.param.name); });

struct TitleCase {
  const char* title;
  bool namesAVersion;
};

class ReleaseTitles : public testing::TestWithParam<TitleCase> {};

TEST_P(ReleaseTitles, NameAVersionNotASectionNumber) {
  EXPECT_EQ(namesAVersion(GetParam().title), GetParam().namesAVersion) << GetParam().title;
}

// A dot after the last digit marks a section: "5.1. Lists" fails where "6.1.0" passes, also when a
// no-break space follows the dot.
INSTANTIATE_TEST_SUITE_P(Table, ReleaseTitles,
                         testing::Values(TitleCase{"CMake 3.6 Release Notes", true},
                                         TitleCase{"pytest-5.2.3", true}, TitleCase{"6.1.0", true},
                                         TitleCase{"2.0rc1", true}, TitleCase{"5.1. Lists", false},
                                         TitleCase{"9.9.\u00a0Quotas", false},
                                         TitleCase{"Policies Introduced by CMake 3.27", false},
                                         TitleCase{"Quotas", false}));

}  // namespace
