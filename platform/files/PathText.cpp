/*
 * Cuts a path text from left to right into drive, names and two separator flags.
 */
#include "platform/files/PathText.h"

namespace platform {

namespace {
bool isSeparator(char c) { return c == '\\' || c == '/'; }
bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
} // namespace

PathText PathText::parse(std::string_view text)
{
    PathText result;
    if (text.size() >= 2 && isAsciiLetter(text[0]) && text[1] == ':') {
        result.drive = upper(text[0]);
        text.remove_prefix(2);
    }
    // Both flags are read after the drive is cut off: "c:\" sets both and has no names, while
    // "c:pics" sets neither and has one name.
    result.fromRoot = !text.empty() && isSeparator(text.front());
    result.endsWithSeparator = !text.empty() && isSeparator(text.back());
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start;
        while (end < text.size() && !isSeparator(text[end]))
            ++end;
        if (end > start)
            result.names.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return result;
}

} // namespace platform
