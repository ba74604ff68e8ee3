#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <optional>
#include <string>

#include "../pages/PageFileError.h"
#include "../pages/PageTextStream.h"
#include "../pages/readFile.h"
#include "../text/decodeText.h"
#include "TempFolder.h"

namespace {

struct DecodingCase {
  const char* name;
  std::string bytes;
  std::string text;
};

class ReadFileText : public testing::TestWithParam<DecodingCase> {};

TEST_P(ReadFileText, GivesEachLineWithOneCarriageReturn) {
  TempFolder folder;
  folder.write("page.html", GetParam().bytes);
  EXPECT_EQ(readFile("page.html"), GetParam().text);
}

// Read in pieces, as a long body goes into the page, the file gives the same text: pieces end
// between characters, a CR LF cut between two is one line end, and the encoding is that of the
// whole file even where a piece alone would say otherwise.
TEST_P(ReadFileText, GivesTheSameTextInPieces) {
  TempFolder folder;
  folder.write("HTML/page.html", GetParam().bytes);
  for (const size_t budget : {1, 2, 3, 5, 64, 65536}) {
    const std::unique_ptr<TextSource> source = openPageSetFile("HTML/page.html");
    std::string text;
    while (!source->done()) {
      const std::string piece = source->next(budget);
      EXPECT_TRUE(isValidUtf8(piece)) << "budget " << budget << ", after " << text.size();
      EXPECT_TRUE(!piece.empty() || source->done()) << "budget " << budget;
      text += piece;
    }
    EXPECT_EQ(text, GetParam().text) << "budget " << budget;
  }
}

// What is left steers how the rest is shared out between calls.
TEST(PageTextStream, TellsHowMuchIsLeft) {
  TempFolder folder;
  folder.write("HTML/page.html", std::string(100, 'a'));
  const std::unique_ptr<TextSource> source = openPageSetFile("HTML/page.html");
  EXPECT_EQ(source->left(), 100u);
  EXPECT_EQ(source->next(30).size(), 30u);
  EXPECT_EQ(source->left(), 70u);
  source->next(100);
  EXPECT_TRUE(source->done());
  EXPECT_EQ(source->left(), 0u);
}

using namespace std::string_literals;

// The tests run in the C locale, where page files are UTF-8 when valid and Windows-1252 otherwise.
INSTANTIATE_TEST_SUITE_P(
    LineEndsAndEncodings, ReadFileText,
    testing::Values(DecodingCase{"crlf", "one\r\ntwo\r\n", "one\rtwo\r"},
                    DecodingCase{"lf", "one\ntwo\n", "one\rtwo\r"},
                    DecodingCase{"lastLineWithoutEnd", "one\ntwo", "one\rtwo\r"},
                    DecodingCase{"emptyFile", "", ""},
                    DecodingCase{"emptyLines", "\n\r\n\n", "\r\r\r"},
                    DecodingCase{"loneCarriageReturnStays", "a\rb\n", "a\rb\r"},
                    DecodingCase{"utf8", "caf\xc3\xa9 \xe2\x82\xac\n",
                                 "caf\xc3\xa9 \xe2\x82\xac\r"},
                    DecodingCase{"windows1252", "caf\xe9 \x80\n", "caf\xc3\xa9 \xe2\x82\xac\r"},
                    DecodingCase{"windows1252Unassigned", "\x81\x9d", "\xc2\x81\xc2\x9d\r"},
                    DecodingCase{"nulByteIsText", "a\0b\nc"s, "a\0b\rc\r"s},
                    DecodingCase{"utf8WithNul", "\xc3\xa9\0\xc3\xa9"s, "\xc3\xa9\0\xc3\xa9\r"s},
                    DecodingCase{"byteOrderMarkIsText", "\xef\xbb\xbfhi", "\xef\xbb\xbfhi\r"},
                    DecodingCase{"utf8AfterLongAscii", std::string(70, 'a') + "\xc3\xa9\r\n",
                                 std::string(70, 'a') + "\xc3\xa9\r"},
                    DecodingCase{"windows1252AfterLongAscii", std::string(70, 'a') + "\xe9",
                                 std::string(70, 'a') + "\xc3\xa9\r"}),
    [](const auto& info) { return info.param.name; });

// Files that are not valid UTF-8 as a whole: every byte is Windows-1252, UTF-8 ones too.
INSTANTIATE_TEST_SUITE_P(
    InvalidUtf8, ReadFileText,
    testing::Values(DecodingCase{"mixedEncodings", "caf\xc3\xa9 caf\xe9\n",
                                 "caf\xc3\x83\xc2\xa9 caf\xc3\xa9\r"},
                    DecodingCase{"overlong", "\xc0\xaf", "\xc3\x80\xc2\xaf\r"},
                    DecodingCase{"surrogate", "\xed\xa0\x80", "\xc3\xad\xc2\xa0\xe2\x82\xac\r"},
                    DecodingCase{"truncated", "ok \xe2\x82", "ok \xc3\xa2\xe2\x80\x9a\r"},
                    // The first bytes outside ASCII are UTF-8; the file is not, far after them.
                    DecodingCase{"mixedFarApart", "\xc3\xa9" + std::string(70, 'a') + "\xe9",
                                 "\xc3\x83\xc2\xa9" + std::string(70, 'a') + "\xc3\xa9\r"},
                    DecodingCase{"binary", "\x89PNG\r\n\x1a\n\0\xff"s,
                                 "\xe2\x80\xb0PNG\r\x1a\r\0\xc3\xbf\r"s}),
    [](const auto& info) { return info.param.name; });

// Where a file stops being UTF-8, read whole or in pieces: the offset of that byte and its line,
// a NUL or a CR LF cut between two pieces before it notwithstanding.
struct NotUtf8Case {
  const char* name;
  std::string bytes;
  std::optional<size_t> offset;
  int line;
};

class FirstNotUtf8 : public testing::TestWithParam<NotUtf8Case> {};

TEST_P(FirstNotUtf8, IsTheByteAndItsLine) {
  TempFolder folder;
  folder.write("HTML/page.html", GetParam().bytes);
  for (const size_t budget : {1, 2, 3, 64, 1 << 20}) {
    PageTextStream stream("HTML/page.html", "HTML/page.html");
    while (!stream.done()) stream.next(budget);
    const std::optional<NotUtf8At>& found = stream.firstNotUtf8();
    ASSERT_EQ(found.has_value(), GetParam().offset.has_value()) << "budget " << budget;
    if (!found) continue;
    EXPECT_EQ(found->offset, *GetParam().offset) << "budget " << budget;
    EXPECT_EQ(found->line, GetParam().line) << "budget " << budget;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, FirstNotUtf8,
    testing::Values(NotUtf8Case{"utf8", "caf\xc3\xa9\n\xe2\x82\xac", std::nullopt, 0},
                    NotUtf8Case{"ascii", "one\ntwo\n", std::nullopt, 0},
                    NotUtf8Case{"firstByte", "\xe9", 0, 1},
                    NotUtf8Case{"everyLineEnd", "a\nb\r\nc\rd\xe9", 8, 4},
                    NotUtf8Case{"nulBefore", "a\0b\n\nc\xff"s, 6, 3},
                    NotUtf8Case{"utf8Before", "\xc3\xa9\n" + std::string(70, 'a') + "\r\n\xe9", 75,
                                3},
                    NotUtf8Case{"truncatedAtTheEnd", "ok\n\xe2\x82", 3, 2}),
    [](const auto& info) { return info.param.name; });

// A page file changed in place while it is read in pieces: the pieces give what it held as they
// were read, and no error.
struct ChangeCase {
  const char* name;
  void (*change)(const std::string& path);
  std::string text;
};

class ChangedWhileRead : public testing::TestWithParam<ChangeCase> {};

TEST_P(ChangedWhileRead, GivesWhatTheFileHeldAsItWasRead) {
  TempFolder folder;
  folder.write("HTML/page.html", std::string(100, 'a'));
  const std::unique_ptr<TextSource> source = openPageSetFile("HTML/page.html");
  std::string text = source->next(10);
  GetParam().change(folder.path() + "/HTML/page.html");
  while (!source->done()) text += source->next(10);
  EXPECT_EQ(text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(InPlace, ChangedWhileRead,
                         testing::Values(ChangeCase{"cutShort",
                                                    [](const std::string& path) {
                                                      ASSERT_EQ(truncate(path.c_str(), 50), 0);
                                                    },
                                                    std::string(50, 'a') + "\r"},
                                         ChangeCase{
                                             "grown",
                                             [](const std::string& path) {
                                               std::ofstream(path, std::ios::binary | std::ios::app)
                                                   << "\xc3\xa9";
                                             },
                                             std::string(100, 'a') + "\xc3\xa9\r"}),
                         [](const auto& info) { return info.param.name; });

struct FailureCase {
  const char* name;
  void (*make)(const TempFolder&);
  const char* message;
  // readPageSetFile's, where it differs: what leads outside the page set is missing to it.
  const char* pageSetMessage;
};

class ReadFileFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(ReadFileFailure, NamesTheCauseAndTheFile) {
  TempFolder folder;
  GetParam().make(folder);
  for (const auto read : {readFile, readPageSetFile}) {
    try {
      read("HTML/x.html");
      ADD_FAILURE() << "read succeeded";
    } catch (const PageFileError& error) {
      EXPECT_STREQ(error.what(), read == readFile || !GetParam().pageSetMessage
                                     ? GetParam().message
                                     : GetParam().pageSetMessage);
    }
  }
  try {
    openPageSetFile("HTML/x.html");
    ADD_FAILURE() << "open succeeded";
  } catch (const PageFileError& error) {
    EXPECT_STREQ(error.what(),
                 GetParam().pageSetMessage ? GetParam().pageSetMessage : GetParam().message);
  }
}

void makeLink(const TempFolder& folder, const char* target) {
  folder.write("HTML/keep", "");
  symlink(target, (folder.path() + "/HTML/x.html").c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Causes, ReadFileFailure,
    testing::Values(
        FailureCase{"missing", [](const TempFolder&) {}, "File not found: HTML/x.html", nullptr},
        FailureCase{"pageSetFolderIsAFile", [](const TempFolder& f) { f.write("HTML", ""); },
                    "File not found: HTML/x.html", nullptr},
        FailureCase{"folder", [](const TempFolder& f) { f.write("HTML/x.html/inner", ""); },
                    "Is a folder: HTML/x.html", nullptr},
        // A FIFO with no writer would block an ordinary open for ever.
        FailureCase{"fifo",
                    [](const TempFolder& f) {
                      f.write("HTML/keep", "");
                      mkfifo((f.path() + "/HTML/x.html").c_str(), 0600);
                    },
                    "Not a regular file: HTML/x.html", nullptr},
        FailureCase{"device", [](const TempFolder& f) { makeLink(f, "/dev/zero"); },
                    "Not a regular file: HTML/x.html", "File not found: HTML/x.html"},
        FailureCase{"linkLoop", [](const TempFolder& f) { makeLink(f, "x.html"); },
                    "Too many levels of symbolic links: HTML/x.html",
                    "File not found: HTML/x.html"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
