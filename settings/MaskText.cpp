/*
 * Splits a mask typed by hand into patterns, completing bare extensions, and joins patterns into
 * one text. The joined text splits into the same patterns again, since a completed "*.jpg" holds a
 * '*' and is left alone.
 */
#include "settings/MaskText.h"

namespace settings {

namespace {
constexpr std::string_view separators = ";, \t";

// "jpg" and ".jpg", but not "a.jpg", "*.jpg" or a lone ".".
bool isBareExtension(std::string_view pattern)
{
    // The caller must not pass an empty pattern, because front() below needs a character;
    // maskPatterns cuts its pieces from a non-separator on, so they hold at least one.
    if (pattern.find_first_of("*?") != std::string_view::npos)
        return false;
    if (pattern.front() == '.')
        pattern.remove_prefix(1);
    return !pattern.empty() && pattern.find('.') == std::string_view::npos;
}
} // namespace

std::vector<std::string> maskPatterns(std::string_view text)
{
    std::vector<std::string> patterns;
    std::size_t start = text.find_first_not_of(separators);
    while (start != std::string_view::npos) {
        std::size_t end = text.find_first_of(separators, start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view pattern = text.substr(start, end - start);
        if (isBareExtension(pattern))
            patterns.push_back(std::string(pattern.front() == '.' ? "*" : "*.") + std::string(pattern));
        else
            patterns.emplace_back(pattern);
        // After the last pattern end is the text's size, so this finds nothing and the loop stops.
        start = text.find_first_not_of(separators, end);
    }
    return patterns;
}

std::string maskText(const std::vector<std::string>& patterns)
{
    std::string text;
    for (const std::string& pattern : patterns) {
        if (!text.empty())
            text.push_back(';');
        text += pattern;
    }
    return text;
}

} // namespace settings
