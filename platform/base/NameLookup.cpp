/*
 * Searches a folder's listing for a name, returning an accepted exact match at once and otherwise
 * keeping the best candidate until the listing ends. The filter is asked only about entries that
 * would be taken, and the overload without a filter passes one that accepts everything.
 */
#include "platform/base/NameLookup.h"

#include "platform/base/NameFolding.h"

#include <system_error>
#include <utility>

namespace platform {

namespace {
bool canNameAnEntry(std::string_view name)
{
    // The length 2 is given because the NUL would otherwise end the literal and not be searched
    // for.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}
} // namespace

std::optional<std::string> findNameIgnoringCase(const std::filesystem::path& folder, std::string_view name,
                                                const EntryFilter& counts)
{
    if (!canNameAnEntry(name))
        return std::nullopt;
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) {
        const std::filesystem::path exact = folder / std::string(name);
        // symlink_status looks at the link itself, so a link whose target is gone still counts as
        // existing.
        const bool exists =
            std::filesystem::symlink_status(exact, error).type() != std::filesystem::file_type::not_found;
        if (error || !exists || !counts(exact))
            return std::nullopt;
        return std::string(name);
    }
    std::optional<std::string> best;
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        std::string stored = entries->path().filename().string();
        const bool exact = stored == name;
        if (!exact && !sameNameIgnoringCase(stored, name))
            continue;
        // Listings come in no set order, so the smallest name is kept: for "A.TXT", "A.txt" wins
        // over "a.txt" whichever is met first.
        if (!exact && best && compareNames(*best, stored) <= 0)
            continue;
        if (!counts(entries->path()))
            continue;
        if (exact)
            return stored;
        best = std::move(stored);
    }
    return best;
}

std::optional<std::string> findNameIgnoringCase(const std::filesystem::path& folder, std::string_view name)
{
    return findNameIgnoringCase(folder, name, [](const std::filesystem::path&) { return true; });
}

} // namespace platform
