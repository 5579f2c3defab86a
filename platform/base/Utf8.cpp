/*
 * Converts between UTF-8 bytes and code points without losing malformed input. Decoding takes one
 * unit at a time from the front of the text, and a byte that fails the sequence check becomes an
 * escape unit, which encoding turns back into that byte. Escape units lie among the surrogates,
 * which the check refuses in UTF-8, so they cannot be confused with decoded characters.
 */
#include "platform/base/Utf8.h"

namespace platform {

namespace {
constexpr char32_t escapedByte(unsigned char byte) { return 0xDC00 + byte; }

// Only bytes from 0x80 up are ever escaped, since an ASCII byte is a valid sequence by itself. The
// range is therefore 0xDC80 to 0xDCFF.
constexpr bool isEscapedByte(char32_t unit) { return unit >= escapedByte(0x80) && unit <= escapedByte(0xFF); }

// The length of the valid sequence starting at `at`, or 0.
std::size_t sequenceLength(std::string_view text, std::size_t at, char32_t& codePoint)
{
    // `at` must lie inside the text. codePoint is written only on success.
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        // minimum is the smallest value that needs this length; a smaller result is an overlong
        // form. C0 80, for one, gives 0, which is below 0x80.
        length = 2, value = lead & 0x1Fu, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0Fu, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07u, minimum = 0x10000;
    } else {
        return 0;
    }
    if (text.size() - at < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const char next = text[at + i];
        if (!isContinuationByte(next))
            return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
        value = (value << 6) | (static_cast<unsigned char>(next) & 0x3Fu);
    }
    // Overlong forms, surrogates and values past Unicode are not valid.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    codePoint = value;
    return length;
}
} // namespace

bool isValidUtf8(std::string_view bytes)
{
    char32_t codePoint = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = sequenceLength(bytes, at, codePoint);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

std::string_view firstCharacters(std::string_view utf8, std::size_t maxCharacters)
{
    std::size_t end = 0;
    for (std::size_t count = 0; end < utf8.size(); ++count) {
        if (count == maxCharacters)
            break;
        // The first byte is taken whatever it is, so the loop moves on even at a stray
        // continuation byte.
        ++end;
        while (end < utf8.size() && isContinuationByte(utf8[end]))
            ++end;
    }
    return utf8.substr(0, end);
}

char32_t takeCodePoint(std::string_view& text)
{
    char32_t codePoint = 0;
    const std::size_t length = sequenceLength(text, 0, codePoint);
    // Just one byte is given up, and decoding starts again at the next: C3 28 gives 0xDCC3 and
    // then "(".
    if (length == 0) {
        codePoint = escapedByte(static_cast<unsigned char>(text.front()));
        text.remove_prefix(1);
    } else {
        text.remove_prefix(length);
    }
    return codePoint;
}

std::u32string decodeUtf8(std::string_view text)
{
    std::u32string result;
    // A unit uses up at least one byte, so the byte count is always room enough.
    result.reserve(text.size());
    while (!text.empty())
        result.push_back(takeCodePoint(text));
    return result;
}

// Does not check for surrogates; encodeUtf8 must pick out the escape units before calling it.
void appendUtf8(std::string& out, char32_t codePoint)
{
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

std::string encodeUtf8(std::u32string_view codePoints)
{
    std::string result;
    // A lower bound: a unit gives at least one byte, and the string grows for longer sequences.
    result.reserve(codePoints.size());
    for (const char32_t unit : codePoints) {
        if (isEscapedByte(unit))
            result.push_back(static_cast<char>(unit - escapedByte(0)));
        else
            appendUtf8(result, unit);
    }
    return result;
}

} // namespace platform
