#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text in the program is UTF-8, and this is the one place that knows its sequences. As code points, a byte that
// starts no valid sequence is a unit of its own (0xDC00 + byte, "surrogate escape"), so any byte string round-trips.
namespace platform {

// Well-formed UTF-8: no overlong forms, surrogates or values past U+10FFFF.
bool isValidUtf8(std::string_view bytes);

constexpr bool isContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The first maxCharacters characters of valid UTF-8 text, never splitting one.
std::string_view firstCharacters(std::string_view utf8, std::size_t maxCharacters);

std::u32string decodeUtf8(std::string_view text);
// The first code point of a non-empty text, which loses it.
char32_t takeCodePoint(std::string_view& text);

// The UTF-8 sequence of one code point (at most U+10FFFF), added at the end.
void appendUtf8(std::string& out, char32_t codePoint);
std::string encodeUtf8(std::u32string_view codePoints);

} // namespace platform
