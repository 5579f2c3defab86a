/*
 * Checks UTF-8 validation, cutting a text by characters, and the conversion to and from code
 * points. Validation is strict, whereas decoding accepts any bytes: those that form no proper
 * sequence become marker values that encoding turns back into the same bytes. Together the tests
 * fix both the limits of each sequence length and the rule that no input is lost in a round trip.
 */
#include "platform/base/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using namespace std::string_view_literals;

// The bytes are a string view, so the sv literals carry their length and the case with a NUL in
// the middle is tested whole, not cut at the NUL.
struct Utf8Case {
    std::string_view bytes;
    bool valid;
};

class Utf8ValidityTest : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8ValidityTest, AcceptsOnlyWellFormedUtf8)
{
    EXPECT_EQ(platform::isValidUtf8(GetParam().bytes), GetParam().valid);
}

// The valid cases include an empty text and F4 8F BF BF, which is the last code point, U+10FFFF.
// The case right after it in value, F4 90 80 80, must fail. In the last two cases the lead byte is
// followed by one continuation byte too many, or by a plain letter in place of one.
INSTANTIATE_TEST_SUITE_P(Sequences, Utf8ValidityTest,
                         testing::Values(Utf8Case{""sv, true}, Utf8Case{"ascii"sv, true},
                                         Utf8Case{"obr\xc3\xa1zky"sv, true}, Utf8Case{"\xe2\x82\xac"sv, true},
                                         Utf8Case{"\xf0\x9f\x98\x80"sv, true}, Utf8Case{"\xf4\x8f\xbf\xbf"sv, true},
                                         Utf8Case{"a\0b"sv, true}, Utf8Case{"\xe1"sv, false}, // cp1250 "á" alone
                                         Utf8Case{"\xc3"sv, false},                           // cut short
                                         Utf8Case{"\xe2\x82"sv, false},                       // cut short
                                         Utf8Case{"\xc0\x80"sv, false},                       // overlong NUL
                                         Utf8Case{"\xc1\xbf"sv, false},                       // overlong
                                         Utf8Case{"\xe0\x9f\xbf"sv, false},                   // overlong
                                         Utf8Case{"\xf0\x8f\xbf\xbf"sv, false},               // overlong
                                         Utf8Case{"\xed\xa0\x80"sv, false},                   // surrogate
                                         Utf8Case{"\xf4\x90\x80\x80"sv, false},               // past U+10FFFF
                                         Utf8Case{"\xf5\x80\x80\x80"sv, false}, Utf8Case{"\x80"sv, false},
                                         Utf8Case{"\xc3\xa1\xa1"sv, false}, Utf8Case{"\xc3\x41"sv, false}));

// The limit counts code points, not bytes. In the last case a, the euro sign, b and the emoji make
// four characters but take 1 + 3 + 1 + 4 = 9 bytes. A limit beyond the end returns the whole text.
TEST(Utf8Test, FirstCharactersNeverSplitsACharacter)
{
    EXPECT_EQ(platform::firstCharacters("abcdef", 3), "abc");
    EXPECT_EQ(platform::firstCharacters("ab", 3), "ab");
    EXPECT_EQ(platform::firstCharacters("abc", 0), "");
    EXPECT_EQ(platform::firstCharacters("\u010d\u010d\u010d", 2), "\u010d\u010d");
    EXPECT_EQ(platform::firstCharacters("a\u20acb\U0001F600c", 4), "a\u20acb\U0001F600");
}

TEST(Utf8Test, AnyBytesRoundTrip)
{
    // The length of 10 is given because the constructor would otherwise stop at the NUL: three
    // letters, the NUL and six more letters.
    const std::string cases[] = {"",
                                 "plain",
                                 "čeština",
                                 "\xC0\x80",
                                 "\xED\xA0\x80",
                                 "\xF4\x90\x80\x80",
                                 "a\xE2\x82",
                                 std::string("nul\0inside", 10),
                                 "\xF0\x9F\x96\xBC"};
    for (const auto& text : cases)
        EXPECT_EQ(platform::encodeUtf8(platform::decodeUtf8(text)), text);
    // A stray byte is carried as 0xDC00 plus its value, so FF becomes 0xDCFF. Such values are
    // surrogates, which valid UTF-8 cannot produce, so they cannot be confused with real
    // characters.
    EXPECT_EQ(platform::decodeUtf8("č\xFF"), (std::u32string{U'č', 0xDCFF}));
    EXPECT_EQ(platform::decodeUtf8("\xC0\x80").size(), 2u); // an overlong NUL is two stray bytes
}

TEST(Utf8Test, EachCodePointTakesTheSequenceOfItsRange)
{
    // The values lie on both sides of each change in length: 0x7F takes one byte and 0x80 two,
    // 0x7FF two and 0x800 three, 0xFFFF three and 0x10000 four.
    const std::pair<char32_t, std::string_view> cases[] = {{0x7F, "\x7f"},
                                                           {0x80, "\xc2\x80"},
                                                           {0x7FF, "\xdf\xbf"},
                                                           {0x800, "\xe0\xa0\x80"},
                                                           {0xFFFF, "\xef\xbf\xbf"},
                                                           {0x10000, "\xf0\x90\x80\x80"},
                                                           {0x10FFFF, "\xf4\x8f\xbf\xbf"}};
    for (const auto& [codePoint, bytes] : cases) {
        // Starting from a non-empty string shows that the bytes are added at the end and do not
        // replace what was there.
        std::string out = "x";
        platform::appendUtf8(out, codePoint);
        EXPECT_EQ(out, "x" + std::string(bytes)) << std::hex << static_cast<unsigned>(codePoint);
        EXPECT_EQ(platform::decodeUtf8(bytes), std::u32string(1, codePoint));
    }
}

} // namespace
