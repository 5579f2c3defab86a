/*
 * Checks the conversion of code page 1250 bytes to UTF-8, first on known Czech text and then
 * against the system's iconv for the upper half of the code page. The last test covers stored text
 * of unknown encoding, which is kept if it is valid UTF-8 and otherwise decoded as code page 1250.
 */
#include "platform/base/TextCodec.h"

#include <gtest/gtest.h>

#include <iconv.h>
#include <string>

namespace {

TEST(TextCodec, DecodesCzechFromCodePage1250)
{
    // The literal is split because a hex escape takes in every hex digit after it, and the e of
    // the next part would be one.
    EXPECT_EQ(platform::utf8FromCp1250("P\xf8\xed\x9a"
                                       "ern\xec \x9elu\x9dou\xe8k\xfd k\xf9\xf2"),
              "P\u0159\u00ed\u0161ern\u011b \u017elu\u0165ou\u010dk\u00fd k\u016f\u0148");
    EXPECT_EQ(platform::utf8FromCp1250("\x8a\x8d\x8e\xc8\xd8\xd9"), "\u0160\u0164\u017d\u010c\u0158\u016e");
    // 0x81 and 0x98 have no character in this code page, so each becomes the replacement character
    // U+FFFD.
    EXPECT_EQ(platform::utf8FromCp1250("\x80\x81\x98"), "\u20ac\ufffd\ufffd");
}

// The table against the system's own converter, byte by byte.
TEST(TextCodec, MatchesTheSystemConverterForEveryByte)
{
    const iconv_t converter = ::iconv_open("UTF-8", "CP1250");
    if (converter == reinterpret_cast<iconv_t>(-1))
        GTEST_SKIP() << "no CP1250 converter on this system";
    for (int code = 0x80; code <= 0xFF; ++code) {
        char in = static_cast<char>(code);
        char out[8] = {};
        // iconv moves these pointers forward as it works, so afterwards the converted text is what
        // lies between out and outPointer.
        char* inPointer = &in;
        char* outPointer = out;
        std::size_t inLeft = 1;
        std::size_t outLeft = sizeof out;
        ::iconv(converter, nullptr, nullptr, nullptr, nullptr);
        if (::iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft) == static_cast<std::size_t>(-1))
            continue; // unassigned in the system's table too
        EXPECT_EQ(platform::utf8FromCp1250(std::string(1, in)), std::string(out, outPointer)) << "byte " << code;
    }
    ::iconv_close(converter);
}

TEST(TextCodec, StoredTextIsUtf8WhenValidElseCodePage1250)
{
    // The same word is stored in both encodings: C3 A1 is a valid UTF-8 pair and passes through,
    // while a lone E1 is not and forces the code page.
    EXPECT_EQ(platform::utf8FromStoredText("c:\\obr\xc3\xa1zky"), "c:\\obr\u00e1zky");
    EXPECT_EQ(platform::utf8FromStoredText("c:\\obr\xe1zky"), "c:\\obr\u00e1zky");
    // One stray byte makes the whole value old text, even its UTF-8-looking part.
    EXPECT_EQ(platform::utf8FromStoredText("\xc3\xa1\xe1"), "\u0102\u02c7\u00e1");
}

} // namespace
