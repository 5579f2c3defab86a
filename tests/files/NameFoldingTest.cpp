/*
 * Checks how names are lower-cased, compared and sorted beyond plain ASCII, and how UTF-8 text is
 * decoded and encoded again. Names may hold bytes that aren't valid UTF-8, so the tests also
 * demand that such bytes survive, compare by value and have a fixed place in the order.
 */
#include "platform/base/NameFolding.h"

#include "platform/base/Utf8.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace files_test {
namespace {

TEST(NameFoldingTest, LowerCaseCoversCentralEuropeanLetters)
{
    // Lower-casing can't just add a fixed step to a range of letters. The sign × lies among the
    // accented capitals, and adding 32 would turn it into ÷. İ becomes a plain i, and ß stays as
    // it is.
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\WINDOWS", "c:\\windows"},
        {"ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ", "áčďéěíňóřšťúůýž"},
        {"ÀÂÄÇÈÊËÎÏÔÖÙÛÜ", "àâäçèêëîïôöùûü"},
        {"ĄĆĘŁŃŚŹŻ ŐŰ ĹĽŔ", "ąćęłńśźż őű ĺľŕ"},
        {"Ÿ İ ß × Ø", "ÿ i ß × ø"},
        {"ΑΒΓ ДЖЯ Ё", "αβγ джя ё"},
        {"já už 123", "já už 123"},
    };
    for (const auto& [text, lower] : cases)
        EXPECT_EQ(platform::lowerCaseText(text), lower) << text;
}

TEST(NameFoldingTest, SameNameIgnoringCase)
{
    EXPECT_TRUE(platform::sameNameIgnoringCase("OBRÁZKY", "obrázky"));
    EXPECT_TRUE(platform::sameNameIgnoringCase("Řeka.BMP", "řEKA.bmp"));
    // Only case is ignored here; a different accent makes a different name, even though the sort
    // order puts the two side by side.
    EXPECT_FALSE(platform::sameNameIgnoringCase("obrazky", "obrázky"));
    EXPECT_FALSE(platform::sameNameIgnoringCase("a", "ab"));
    // Stray bytes compare by value and never match a letter.
    EXPECT_TRUE(platform::sameNameIgnoringCase("\xC8\xA9", "\xC8\xA9"));
    // The two bytes differ by 0x20, as a capital and its small letter do in ASCII, but stray bytes
    // aren't folded.
    EXPECT_FALSE(platform::sameNameIgnoringCase("\xE8", "\xC8"));
    EXPECT_FALSE(platform::sameNameIgnoringCase("\xC3", "\xC3\x81"));
}

TEST(NameFoldingTest, SortOrderPutsAccentsBesideTheirLettersAndIsTotal)
{
    std::vector<std::string> names{"zebra", "Čáp", "cesta", "ábel", "Abel", "abel", "b", "", "ab", "ďas", "\xFF",
                                   "DUB"};
    std::sort(names.begin(), names.end(), platform::NameOrder());
    // Accents and case only settle ties: "Abel", "abel", "ábel" in that order, while "Čáp"
    // precedes "cesta" because a precedes e. The stray byte goes last.
    EXPECT_EQ(names, (std::vector<std::string>{"", "ab", "Abel", "abel", "ábel", "b", "Čáp", "cesta", "ďas", "DUB",
                                               "zebra", "\xFF"}));
    for (const auto& a : names) {
        EXPECT_EQ(platform::compareNames(a, a), 0) << a;
        for (const auto& b : names) {
            // Swapping the names must give exactly the negated result, so its size has to agree
            // and not just its sign.
            if (a != b)
                EXPECT_EQ(platform::compareNames(a, b), -platform::compareNames(b, a)) << a << " / " << b;
        }
    }
}

TEST(Utf8Test, AnyBytesRoundTrip)
{
    // Besides valid text these hold an overlong form, an encoded surrogate, a value above U+10FFFF
    // and a sequence cut short. The length 10 is given because the string would otherwise end at
    // its NUL.
    const std::string cases[] = {"", "plain", "čeština", "\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "a\xE2\x82",
                                 std::string("nul\0inside", 10), "\xF0\x9F\x96\xBC"};
    for (const auto& text : cases)
        EXPECT_EQ(platform::encodeUtf8(platform::decodeUtf8(text)), text);
    // A stray byte decodes to 0xDC00 plus its value, so 0xFF gives 0xDCFF. Valid UTF-8 never
    // decodes to that range, which lets the encoder restore the byte.
    EXPECT_EQ(platform::decodeUtf8("č\xFF"), (std::u32string{U'č', 0xDCFF}));
    EXPECT_EQ(platform::decodeUtf8("\xC0\x80").size(), 2u);  // an overlong NUL is two stray bytes
}

} // namespace
} // namespace files_test
