/*
 * Turns stored bytes into UTF-8. The whole text is checked first, and a single malformed sequence
 * sends all of it through the code page table, so one text never mixes the two readings. The check
 * looks at byte ranges alone and works out no code points.
 */
#include "platform/base/TextCodec.h"

#include <array>
#include <cstdint>

namespace platform {

namespace {

constexpr char32_t Replacement = 0xFFFD;

// Bytes 0x80 … 0xFF of code page 1250; the bytes below are ASCII.
constexpr std::array<char32_t, 128> Cp1250High = {
    0x20AC, Replacement, 0x201A, Replacement, 0x201E, 0x2026, 0x2020, 0x2021,
    Replacement, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    Replacement, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    Replacement, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// For example, U+0160 becomes C5 A0 and U+20AC becomes E2 82 AC. A value past U+FFFF would need a
// fourth byte, which this function does not write.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // The table holds nothing past the Basic Multilingual Plane.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 sequence at the start, or 0 (overlong forms,
// surrogates and values past U+10FFFF are not well formed).
std::size_t sequenceLength(std::string_view bytes)
{
    // The caller must pass at least one byte.
    const auto lead = static_cast<unsigned char>(bytes[0]);
    std::size_t length = 0;
    // The second byte's range is narrowed for some leads, which rules out bad values without
    // decoding them.
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
    if (lead < 0x80)
        return 1;
    // C0 and C1 could start only overlong forms of ASCII, so the range begins at C2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After E0 a second byte below A0 would be overlong; after ED one above 9F would give a
        // surrogate.
        if (lead == 0xE0)
            secondLow = 0xA0;
        if (lead == 0xED)
            secondHigh = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // After F0 a second byte below 90 would be overlong; after F4 one above 8F would pass
        // U+10FFFF.
        if (lead == 0xF0)
            secondLow = 0x90;
        if (lead == 0xF4)
            secondHigh = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is malformed, and the bytes read below must exist.
    if (bytes.size() < length)
        return 0;
    const auto second = static_cast<unsigned char>(bytes[1]);
    if (second < secondLow || second > secondHigh)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (!isContinuation(static_cast<unsigned char>(bytes[i])))
            return 0;
    return length;
}

} // namespace

// Empty text is valid.
bool isValidUtf8(std::string_view bytes)
{
    while (!bytes.empty()) {
        const std::size_t length = sequenceLength(bytes);
        if (length == 0)
            return false;
        bytes.remove_prefix(length);
    }
    return true;
}

std::string utf8FromCp1250(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (const char byte : bytes) {
        // Without the cast, a high byte could be negative where char is signed, and the table
        // index would be wrong.
        const auto code = static_cast<unsigned char>(byte);
        appendUtf8(out, code < 0x80 ? code : Cp1250High[code - 0x80]);
    }
    return out;
}

std::string utf8FromStoredText(std::string_view bytes)
{
    if (isValidUtf8(bytes))
        return std::string(bytes);
    return utf8FromCp1250(bytes);
}

// Counts lead bytes and takes the continuation bytes along with them. For the bytes 61 C3 A9, a
// maximum of 1 ends after 61 and a maximum of 2 takes all three. The result is a view into the
// caller's text.
std::string_view firstCharacters(std::string_view utf8, std::size_t maxCharacters)
{
    std::size_t end = 0;
    for (std::size_t count = 0; end < utf8.size(); ++count) {
        if (count == maxCharacters)
            break;
        ++end;
        while (end < utf8.size() && isContinuation(static_cast<unsigned char>(utf8[end])))
            ++end;
    }
    return utf8.substr(0, end);
}

} // namespace platform
