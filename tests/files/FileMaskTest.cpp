/*
 * Checks the matching of DOS style wildcards on names alone, without touching a disk. A table of
 * masks and names covers the matching rules, one test guards the running time with many stars, and
 * the last checks how a mask is told from a plain name.
 */
#include "platform/files/FileMask.h"

#include <gtest/gtest.h>

namespace files_test {
namespace {

// A mask, a name and whether the two must match.
struct MaskCase {
    const char* mask;
    const char* name;
    bool matches;
};

TEST(FileMaskTest, DosWildcardsWithoutRegardToCase)
{
    // "*.*" takes names without a dot too, while "*." takes only those. A question mark stands for
    // exactly one character, not one byte: "č" is two bytes in UTF-8 and still fits "?.bmp".
    // Semicolons separate alternatives, with blanks around them and empty parts ignored, and a
    // mask with nothing in it matches any name.
    const MaskCase cases[] = {
        {"*.BMP", "a.bmp", true},
        {"*.BMP", "A.Bmp", true},
        {"*.bmp", "LÉTO.BMP", true},
        {"*.BMP", "archive.tar.bmp", true},
        {"*.BMP", "a.bmp.txt", false},
        {"*.BMP", "abmp", false},
        {"*.BMP", ".bmp", true},
        {"*.BMP", "a.bmpx", false},
        {"*.*", "readme", true},
        {"*.*", "a.b.c", true},
        {"*", "anything.at.all", true},
        {"*.", "readme", true},
        {"*.", "read.me", false},
        {"read*.*", "readme", true},
        {"?.bmp", "a.bmp", true},
        {"?.bmp", "ab.bmp", false},
        {"?.bmp", "č.bmp", true},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"*a*b*c*", "xxaxxbxxcxx", true},
        {"*a*b*c*", "xxcxxbxxaxx", false},
        {"*.gif;*.bmp", "x.BMP", true},
        {"*.gif; *.bmp ;", "x.gif", true},
        {"*.gif;*.bmp", "x.ico", false},
        {"zima.bmp", "ZIMA.BMP", true},
        {"zima.bmp", "zima.bmp2", false},
        {"", "any.thing", true},
        {";;", "any.thing", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::FileMask(c.mask).matches(c.name), c.matches) << c.mask << " ~ " << c.name;
}

TEST(FileMaskTest, ManyStarsDoNotExplode)
{
    // A matcher that retried each star in turn would take practically forever here. The mask
    // ending in "b" is the harder one, as it can be refused only after the possibilities are
    // exhausted.
    const std::string mask(200, '*');
    const std::string name(5000, 'a');
    EXPECT_TRUE(platform::FileMask(mask + "a").matches(name));
    EXPECT_FALSE(platform::FileMask(mask + "b").matches(name));
}

TEST(FileMaskTest, TellsMasksFromNames)
{
    EXPECT_TRUE(platform::looksLikeMask("*.bmp"));
    EXPECT_TRUE(platform::looksLikeMask("a?"));
    EXPECT_FALSE(platform::looksLikeMask("obrazky"));
    // A semicolon alone doesn't make a mask; it takes a star or a question mark.
    EXPECT_FALSE(platform::looksLikeMask("a;b"));
}

} // namespace
} // namespace files_test
