#pragma once

#include <string>
#include <string_view>
#include <vector>

// UTF-8 to code points and back, for name comparison and wildcard matching.
// A byte that does not start a valid sequence becomes one unit of its own
// (0xDC00 + byte, as in "surrogate escape"), so any byte string round-trips.
namespace platform {

std::u32string decodeUtf8(std::string_view text);
// The first code point of a non-empty text, which loses it.
char32_t takeCodePoint(std::string_view& text);
std::string encodeUtf8(std::u32string_view codePoints);

} // namespace platform
