#include "platform/files/HostLookup.h"

#include "platform/base/NameLookup.h"

#include <system_error>
#include <utility>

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
} // namespace

std::optional<FoundEntry> findEntry(const std::filesystem::path& folder, std::string_view name, bool wantFolder,
                                    bool wantFile)
{
    auto stored = findNameIgnoringCase(folder, name, [&](const std::filesystem::path& entry) {
        return kindOf(entry, wantFolder, wantFile).has_value();
    });
    if (!stored)
        return std::nullopt;
    // The entry may have gone or changed since it was taken.
    const auto kind = kindOf(folder / *stored, wantFolder, wantFile);
    if (!kind)
        return std::nullopt;
    return FoundEntry{std::move(*stored), *kind};
}

} // namespace platform
