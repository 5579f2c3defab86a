/*
 * Turns the text of a number into a signed 32-bit value, or into nothing when the text does not
 * follow the rules. parseInteger brings the hexadecimal prefixes to one form, strips spaces and
 * the sign, and hands the remaining digits to hexPattern or decimalValue. No state is kept between
 * calls.
 */
#include "platform/base/IntegerText.h"

#include <string>

namespace platform {

namespace {

std::optional<std::uint32_t> hexPattern(std::string_view digits)
{
    // Eight digits of four bits fill the pattern, and a ninth would push the first one out.
    // Leading zeros count too, so "$000000001" gives no value.
    if (digits.empty() || digits.size() > 8)
        return std::nullopt;
    std::uint32_t pattern = 0;
    for (const char c : digits) {
        const int value = hexDigitValue(c);
        if (value < 0)
            return std::nullopt;
        pattern = (pattern << 4) | static_cast<std::uint32_t>(value);
    }
    return pattern;
}

std::optional<std::int32_t> decimalValue(std::string_view digits, bool negative)
{
    if (digits.empty())
        return std::nullopt;
    // Accumulated as a magnitude so that the most negative value fits too.
    const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
    std::uint64_t magnitude = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
        // Checked after each digit, so the magnitude is at most 2^31 before the next
        // multiplication and cannot overflow 64 bits, however long the text is.
        if (magnitude > limit)
            return std::nullopt;
    }
    const auto value = static_cast<std::int64_t>(magnitude);
    return static_cast<std::int32_t>(negative ? -value : value);
}

} // namespace

std::optional<std::int32_t> parseInteger(std::string_view text)
{
    // Declared outside the block because text may become a view into it and is read until the
    // function returns.
    std::string hexPrefixed;
    // Looked for before spaces and sign are skipped: "0x1F" gives 31, but "-0x1F" reaches
    // decimalValue, which refuses the x.
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        hexPrefixed = "$";
        hexPrefixed += text.substr(2);
        text = hexPrefixed;
    }
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (!text.empty() && text.front() == '$') {
        const auto pattern = hexPattern(text.substr(1));
        if (!pattern)
            return std::nullopt;
        // The pattern is negated as 32 bits: "-$80000000" stays the lowest value.
        const std::uint32_t bits = negative ? 0u - *pattern : *pattern;
        return static_cast<std::int32_t>(bits);
    }
    return decimalValue(text, negative);
}

int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace platform
