/*
 * Folds names code point by code point with fixed ranges and a table, so results do not depend on
 * the locale. One mapping gives the small letter; a second builds on it and also drops accents.
 * Equality uses the first alone, while ordering compares base letters, then small letters, then
 * the code points themselves, each pass deciding only what the one before left tied.
 */
#include "platform/base/NameFolding.h"

#include "platform/base/Utf8.h"

#include <algorithm>
#include <string_view>

namespace platform {

namespace {
// The letter without its accent for U+00C0 to U+017F, '.' where there is none.
constexpr std::string_view baseLetters = "aaaaaa.ceeeeiiii"
                                         "dnooooo.ouuuuy.."
                                         "aaaaaa.ceeeeiiii"
                                         "dnooooo.ouuuuy.y"
                                         "aaaaaaccccccccdd"
                                         "ddeeeeeeeeeegggg"
                                         "gggghhhhiiiiiiii"
                                         "ii..jjkk.lllllll"
                                         "lllnnnnnnn..oooo"
                                         "oo..rrrrrrssssss"
                                         "ssttttttuuuuuuuu"
                                         "uuuuwwyyyzzzzzzs";
// One character per code point lets c - 0xC0 index the table: č (U+010D) is at 77, a 'c'.
static_assert(baseLetters.size() == 0x180 - 0xC0);

constexpr char32_t lowerCodePoint(char32_t c)
{
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    // U+00D7 is the multiplication sign, which sits among the capitals and has no small form.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 32;
    if (c == 0x130)
        return U'i';
    if (c == 0x178)
        return 0xFF;
    // Capital and small letter are neighbours here, but the capital is even in some runs and odd
    // in others: Č is U+010C, Ž is U+017D.
    const bool evenUpper = (c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
    const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if ((evenUpper && c % 2 == 0) || (oddUpper && c % 2 == 1))
        return c + 1;
    // Greek and Cyrillic capitals.
    if ((c >= 0x391 && c <= 0x3A9 && c != 0x3A2) || (c >= 0x410 && c <= 0x42F))
        return c + 32;
    if (c == 0x386)
        return 0x3AC;
    if (c >= 0x388 && c <= 0x38A)
        return c + 37;
    if (c == 0x38C)
        return 0x3CC;
    if (c == 0x38E || c == 0x38F)
        return c + 63;
    if (c >= 0x400 && c <= 0x40F)
        return c + 80;
    return c;
}

constexpr char32_t baseCodePoint(char32_t c)
{
    const char32_t lower = lowerCodePoint(c);
    // The table holds small letters, so it serves capitals too; a '.' falls through to the
    // lower-case form, so Æ becomes æ.
    if (c >= 0xC0 && c < 0x180 && baseLetters[c - 0xC0] != '.')
        return static_cast<char32_t>(baseLetters[c - 0xC0]);
    return lower;
}

std::u32string lowered(std::string_view text)
{
    std::u32string codePoints = decodeUtf8(text);
    std::transform(codePoints.begin(), codePoints.end(), codePoints.begin(), lowerCodePoint);
    return codePoints;
}

int compareBy(const std::u32string& left, const std::u32string& right, char32_t (*key)(char32_t))
{
    const std::size_t common = std::min(left.size(), right.size());
    for (std::size_t i = 0; i < common; ++i) {
        const char32_t a = key(left[i]);
        const char32_t b = key(right[i]);
        if (a != b)
            return a < b ? -1 : 1;
    }
    // With the common part equal, the shorter name comes first.
    if (left.size() == right.size())
        return 0;
    return left.size() < right.size() ? -1 : 1;
}

constexpr char32_t same(char32_t c) { return c; }
} // namespace

std::string lowerCaseText(std::string_view text) { return encodeUtf8(lowered(text)); }

bool sameNameIgnoringCase(std::string_view left, std::string_view right)
{
    if (left == right)
        return true;
    // Letter by letter, without copies: the profile reader compares every line of a file this way.
    while (!left.empty() && !right.empty()) {
        // Each call takes one code point off the front of its view, so both views shrink in step
        // and a remainder in either means different lengths.
        if (lowerCodePoint(takeCodePoint(left)) != lowerCodePoint(takeCodePoint(right)))
            return false;
    }
    return left.empty() && right.empty();
}

int compareNames(std::string_view left, std::string_view right)
{
    const std::u32string a = decodeUtf8(left);
    const std::u32string b = decodeUtf8(right);
    // Accents matter only between names whose base letters all agree: "čap" comes before "cb",
    // because a < b decides first, yet after "cap", where only č against c is left.
    if (const int byBase = compareBy(a, b, baseCodePoint))
        return byBase;
    if (const int byLower = compareBy(a, b, lowerCodePoint))
        return byLower;
    // Equal code points mean equal bytes, since stray bytes decode apart.
    return compareBy(a, b, same);
}

} // namespace platform
