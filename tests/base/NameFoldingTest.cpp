/*
 * Checks how names are folded and ordered without regard to case, on UTF-8 text with accented
 * letters and on stray bytes. lowerCaseText folds, sameNameIgnoringCase tests equality, and
 * compareNames, with NameOrder for sorting, gives the order. The last test builds on the first
 * function, taking its small letters from lowerCaseText.
 */
#include "platform/base/NameFolding.h"

#include "platform/base/Utf8.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(NameFoldingTest, LowerCaseCoversCentralEuropeanLetters)
{
    // The dotted capital İ becomes a plain i, while ß and the sign × have nothing to change to and
    // stay.
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\WINDOWS", "c:\\windows"},       {"ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ", "áčďéěíňóřšťúůýž"},
        {"ÀÂÄÇÈÊËÎÏÔÖÙÛÜ", "àâäçèêëîïôöùûü"}, {"ĄĆĘŁŃŚŹŻ ŐŰ ĹĽŔ", "ąćęłńśźż őű ĺľŕ"},
        {"Ÿ İ ß × Ø", "ÿ i ß × ø"},           {"ΑΒΓ ДЖЯ Ё", "αβγ джя ё"},
        {"já už 123", "já už 123"},
    };
    for (const auto& [text, lower] : cases)
        EXPECT_EQ(platform::lowerCaseText(text), lower) << text;
}

TEST(NameFoldingTest, SameNameIgnoringCase)
{
    EXPECT_TRUE(platform::sameNameIgnoringCase("OBRÁZKY", "obrázky"));
    EXPECT_TRUE(platform::sameNameIgnoringCase("Řeka.BMP", "řEKA.bmp"));
    EXPECT_FALSE(platform::sameNameIgnoringCase("obrazky", "obrázky"));
    EXPECT_FALSE(platform::sameNameIgnoringCase("a", "ab"));
    // Stray bytes compare by value and never match a letter.
    EXPECT_TRUE(platform::sameNameIgnoringCase("\xC8\xA9", "\xC8\xA9"));
    // The two differ by 0x20, as the cases of an ASCII letter do, yet must not be folded; below, a
    // lone lead byte is no match for the whole letter.
    EXPECT_FALSE(platform::sameNameIgnoringCase("\xE8", "\xC8"));
    EXPECT_FALSE(platform::sameNameIgnoringCase("\xC3", "\xC3\x81"));
}

TEST(NameFoldingTest, SortOrderPutsAccentsBesideTheirLettersAndIsTotal)
{
    std::vector<std::string> names{"zebra", "Čáp", "cesta", "ábel", "Abel", "abel",
                                   "b",     "",    "ab",    "ďas",  "\xFF", "DUB"};
    std::sort(names.begin(), names.end(), platform::NameOrder());
    // Accent and case only break ties: "Čáp" precedes "cesta" because a comes before e, while
    // "Abel", "abel" and "ábel" differ in nothing else.
    EXPECT_EQ(names, (std::vector<std::string>{"", "ab", "Abel", "abel", "ábel", "b", "Čáp", "cesta", "ďas", "DUB",
                                               "zebra", "\xFF"}));
    for (const auto& a : names) {
        EXPECT_EQ(platform::compareNames(a, a), 0) << a;
        for (const auto& b : names) {
            if (a != b) {
                // The exact negative is asked for, so a result of 1 one way needs -1 the other
                // way.
                EXPECT_EQ(platform::compareNames(a, b), -platform::compareNames(b, a)) << a << " / " << b;
            }
        }
    }
}

// Case never outweighs the next letter: a capital sorts as its small letter
// does, for every letter that has both (Ń once sorted among the l's).
TEST(NameFoldingTest, CapitalAndSmallLettersSortAsOne)
{
    // Covers the accented Latin letters from U+00C0 to U+017F. Those that lowerCaseText leaves
    // unchanged are skipped, being small already or without a small form.
    for (char32_t capital = 0xC0; capital < 0x180; ++capital) {
        const std::string upper = platform::encodeUtf8(std::u32string(1, capital));
        const std::string lower = platform::lowerCaseText(upper);
        if (lower == upper)
            continue;
        // Both directions are needed: if case were weighed before the next letter, one of the two
        // would fail, whichever case came first.
        EXPECT_GT(platform::compareNames(upper + "b", lower + "a"), 0) << upper;
        EXPECT_LT(platform::compareNames(upper + "a", lower + "b"), 0) << upper;
    }
    EXPECT_LT(platform::compareNames("m", "Ń"), 0);
}

} // namespace
