/*
 * Compares link addresses as written in a page with what linkAddressOf() makes of them. Spaces and
 * control characters up to 0x1f go from both ends, tabs and line ends go wherever they stand, and
 * everything else stays, such as a space inside or a no-break space.
 */
#include "../pages/linkAddress.h"

#include <gtest/gtest.h>

namespace {

struct AddressCase {
  const char* name;
  const char* written;
  const char* read;
};

class LinkAddress : public testing::TestWithParam<AddressCase> {};

TEST_P(LinkAddress, IsReadAsTheEngineReadsIt) {
  EXPECT_EQ(linkAddressOf(GetParam().written), GetParam().read);
}

// Each name becomes part of a test's name, so it must be unique and hold no spaces or punctuation.
// The literal with 0x0b before a b is split in two because a hex escape takes in every hex digit
// that follows it.
INSTANTIATE_TEST_SUITE_P(
    Addresses, LinkAddress,
    testing::Values(
        AddressCase{"asWritten", "about:blank?page:lesson1#part", "about:blank?page:lesson1#part"},
        AddressCase{"spacesAround", " https://packaging.python.org/ ",
                    "https://packaging.python.org/"},
        AddressCase{"lineEndsAround", "\r\n\tabout:blank?page:lesson1\n",
                    "about:blank?page:lesson1"},
        AddressCase{"controlsAround", "\x01\x0b\x1f#part\x0c\x1f", "#part"},
        AddressCase{"deleteIsNoControl", "#part\x7f", "#part\x7f"},
        AddressCase{"lineEndsInside", "about:blank?page:les\nson\r1", "about:blank?page:lesson1"},
        AddressCase{"tabInside", "HTML/my\tpicture.png", "HTML/mypicture.png"},
        AddressCase{"spaceInsideStays", "HTML/my picture.png", "HTML/my picture.png"},
        AddressCase{"otherControlInsideStays",
                    "a\x0b"
                    "b",
                    "a\x0b"
                    "b"},
        AddressCase{"noBreakSpaceStays", "\xc2\xa0x\xc2\xa0", "\xc2\xa0x\xc2\xa0"},
        AddressCase{"onlySpaces", " \t\n ", ""}, AddressCase{"empty", "", ""}),
    [](const auto& info) { return info.param.name; });

}  // namespace
