/*
 * Splits a mask text at ';' into lower-cased, decoded patterns once, when the mask is built, and
 * tests a name against them in turn until one takes it. Names go through the same lowering and
 * decoding, so both sides compare character by character. A pattern is first tried as written;
 * only a name without a dot gets a second try, with the pattern's dot ending cut off.
 */
#include "platform/files/FileMask.h"

#include "platform/base/NameFolding.h"
#include "platform/base/Utf8.h"

namespace platform {

namespace {
// '*' and '?' glob with backtracking to the last star only: linear in
// practice and never exponential, whatever the pattern.
bool globMatches(std::u32string_view pattern, std::u32string_view name)
{
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t starAt = std::u32string_view::npos;
    std::size_t nameAtStar = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == U'*') {
            starAt = p++;
            nameAtStar = n;
        } else if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (starAt != std::u32string_view::npos) {
            // The last star takes one more character and matching restarts behind it. With "*ab"
            // on "aab", 'b' fails against the second 'a', so n goes back to 1 and "ab" then
            // matches.
            p = starAt + 1;
            n = ++nameAtStar;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == U'*')
        ++p;
    return p == pattern.size();
}

bool patternMatches(std::u32string_view pattern, std::u32string_view name)
{
    if (globMatches(pattern, name))
        return true;
    const bool hasDot = name.find(U'.') != std::u32string_view::npos;
    // "readme" fails "*.*" as written, but passes below once the pattern is cut to "*".
    if (hasDot)
        return false;
    // "name.*" and "name." take a name without any extension.
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == U".*")
        return globMatches(pattern.substr(0, pattern.size() - 2), name);
    if (!pattern.empty() && pattern.back() == U'.')
        return globMatches(pattern.substr(0, pattern.size() - 1), name);
    return false;
}
} // namespace

FileMask::FileMask(std::string_view text) : text_(text)
{
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view piece = text.substr(start, end - start);
        while (!piece.empty() && piece.front() == ' ')
            piece.remove_prefix(1);
        while (!piece.empty() && piece.back() == ' ')
            piece.remove_suffix(1);
        if (!piece.empty())
            patterns_.push_back(decodeUtf8(lowerCaseText(piece)));
        // After the last piece end is text.size(), so start lands one past it and the loop ends. A
        // text ending in ';' first gives one empty piece, which is dropped.
        start = end + 1;
    }
    // A mask of nothing but separators takes every file, as an empty one did.
    if (patterns_.empty())
        patterns_.push_back(U"*");
}

bool FileMask::matches(std::string_view name) const
{
    const std::u32string folded = decodeUtf8(lowerCaseText(name));
    for (const auto& pattern : patterns_) {
        if (patternMatches(pattern, folded))
            return true;
    }
    return false;
}

bool looksLikeMask(std::string_view part) { return part.find_first_of("*?") != std::string_view::npos; }

} // namespace platform
