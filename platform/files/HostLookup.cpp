#include "platform/files/HostLookup.h"

#include "platform/base/NameFolding.h"

#include <system_error>

namespace platform {

namespace {
std::optional<EntryKind> kindOf(const std::filesystem::path& entry, bool wantFolder, bool wantFile)
{
    std::error_code error;
    // Follows links; a dangling link or a loop has no kind.
    const auto status = std::filesystem::status(entry, error);
    if (error)
        return std::nullopt;
    if (wantFolder && std::filesystem::is_directory(status))
        return EntryKind::Folder;
    if (wantFile && std::filesystem::is_regular_file(status))
        return EntryKind::File;
    return std::nullopt;
}

bool canNameAnEntry(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}
} // namespace

std::optional<FoundEntry> findEntry(const std::filesystem::path& folder, std::string_view name, bool wantFolder,
                                    bool wantFile)
{
    if (!canNameAnEntry(name))
        return std::nullopt;
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) {
        const auto kind = kindOf(folder / std::string(name), wantFolder, wantFile);
        if (!kind)
            return std::nullopt;
        return FoundEntry{std::string(name), *kind};
    }
    std::optional<FoundEntry> best;
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        std::string stored = entries->path().filename().string();
        const bool exact = stored == name;
        if (!exact && !sameNameIgnoringCase(stored, name))
            continue;
        if (!exact && best && compareNames(best->storedName, stored) <= 0)
            continue;
        const auto kind = kindOf(entries->path(), wantFolder, wantFile);
        if (!kind)
            continue;
        if (exact)
            return FoundEntry{std::move(stored), *kind};
        best = FoundEntry{std::move(stored), *kind};
    }
    return best;
}

} // namespace platform
