#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The folder or file that a typed name finds among a host folder's entries.
namespace platform {

enum class EntryKind { Folder, File };

struct FoundEntry {
    std::string storedName;
    EntryKind kind = EntryKind::Folder;
};

// The entry of `folder` that findNameIgnoringCase() finds for `name`, among the
// folders (links to folders too) and regular files the two flags ask for.
std::optional<FoundEntry> findEntry(const std::filesystem::path& folder, std::string_view name, bool wantFolder,
                                    bool wantFile);

} // namespace platform
