#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Finding a typed name among a host folder's entries without regard to case.
namespace platform {

enum class EntryKind { Folder, File };

struct FoundEntry {
    std::string storedName;
    EntryKind kind = EntryKind::Folder;
};

// The entry of `folder` named `name`: an exact match wins, otherwise the first
// case-insensitive match in compareNames() order. Folders (links to folders
// too) and regular files count, as `wanted` says. A folder that can be
// searched but not read is only searched for the exact name. A name with a
// '/' or NUL, "." or "..", never matches.
std::optional<FoundEntry> findEntry(const std::filesystem::path& folder, std::string_view name, bool wantFolder,
                                    bool wantFile);

} // namespace platform
