/*
 * Checks percentDecoded with a table of texts and the bytes each must give. A "%" without two hex
 * digits after it is no error and stays as it is.
 */
#include "../text/percentDecode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

struct EscapeCase {
  const char* name;
  const char* text;
  // Not a C string, since the "nul" case expects a zero byte between "a" and "b".
  std::string decoded;
};

class PercentDecoding : public testing::TestWithParam<EscapeCase> {};

TEST_P(PercentDecoding, DecodesEscapesAndKeepsTheRest) {
  EXPECT_EQ(percentDecoded(GetParam().text), GetParam().decoded);
}

// In "%%41" the first "%" is followed by "%4", so it is kept, and decoding goes on at the next
// character, where "%41" gives "A".
INSTANTIATE_TEST_SUITE_P(
    Texts, PercentDecoding,
    testing::Values(
        EscapeCase{"empty", "", ""}, EscapeCase{"plain", "lesson1", "lesson1"},
        EscapeCase{"upperCaseHex", "le%C3%A7on", "le\xc3\xa7on"},
        EscapeCase{"lowerCaseHex", "le%c3%a7on", "le\xc3\xa7on"},
        EscapeCase{"alreadyDecoded", "le\xc3\xa7on", "le\xc3\xa7on"},
        EscapeCase{"percentAtEnd", "100%", "100%"}, EscapeCase{"oneDigitAtEnd", "a%4", "a%4"},
        EscapeCase{"noHexDigits", "%zz", "%zz"}, EscapeCase{"secondDigitNotHex", "%4g", "%4g"},
        EscapeCase{"percentBeforeEscape", "%%41", "%A"},
        // Once only: an escaped "%" does not start another escape.
        EscapeCase{"escapedPercent", "%2541", "%41"}, EscapeCase{"nul", "a%00b", "a\0b"s},
        // Bytes as they are: whether they make UTF-8 is for the caller to judge.
        EscapeCase{"notUtf8", "%E9t%E9", "\xe9t\xe9"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
