/*
 * Translates between a Mask's patterns and one tick per kind, by a table indexed with the kind's
 * value. One pattern is enough to tick a kind, but a tick gives back all of its patterns, so the
 * way there and back can change a mask; ticksSay goes that way to find out.
 */
#include "dialogs/PhotoKinds.h"

#include "platform/base/NameFolding.h"

#include <algorithm>

namespace {

// Rows follow the order of PhotoKind. Short rows end in empty views, which kindPatterns skips.
constexpr std::array<std::array<std::string_view, 3>, photoKindCount> patternsByKind{{
    {"*.bmp", "*.ico", "*.wmf"},
    {"*.jpg", "*.jpeg"},
    {"*.png"},
    {"*.webp"},
    {"*.gif"},
    {"*.heic", "*.heif"},
    {"*.avif"},
}};

bool holds(const std::vector<std::string>& patterns, std::string_view wanted)
{
    return std::any_of(patterns.begin(), patterns.end(), [wanted](const std::string& pattern) {
        return platform::sameNameIgnoringCase(pattern, wanted);
    });
}

} // namespace

std::vector<std::string> kindPatterns(PhotoKind kind)
{
    std::vector<std::string> patterns;
    for (const std::string_view pattern : patternsByKind[static_cast<std::size_t>(kind)]) {
        if (!pattern.empty())
            patterns.emplace_back(pattern);
    }
    return patterns;
}

KindTicks kindsNamed(const std::vector<std::string>& patterns)
{
    KindTicks ticks{};
    for (std::size_t kind = 0; kind < photoKindCount; ++kind) {
        const auto own = kindPatterns(static_cast<PhotoKind>(kind));
        ticks[kind] = std::any_of(own.begin(), own.end(),
                                  [&patterns](const std::string& pattern) { return holds(patterns, pattern); });
    }
    return ticks;
}

bool ticksSay(const std::vector<std::string>& patterns)
{
    // Compared both ways, so order and repeats do not matter. "*.jpg" alone comes back with
    // "*.jpeg" added and fails the second test; "*.tif" ticks nothing and fails the first.
    const std::vector<std::string> said = patternsOfTicks(kindsNamed(patterns));
    const auto within = [](const std::vector<std::string>& some, const std::vector<std::string>& all) {
        return std::all_of(some.begin(), some.end(),
                           [&all](const std::string& pattern) { return holds(all, pattern); });
    };
    return within(patterns, said) && within(said, patterns);
}

std::vector<std::string> patternsOfTicks(const KindTicks& ticks)
{
    std::vector<std::string> patterns;
    for (std::size_t kind = 0; kind < photoKindCount; ++kind) {
        if (ticks[kind]) {
            const auto own = kindPatterns(static_cast<PhotoKind>(kind));
            patterns.insert(patterns.end(), own.begin(), own.end());
        }
    }
    return patterns;
}
