#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// The names of a host folder's entries that are not hidden (no leading '.') and that `wanted` takes, sorted by
// compareNames(). An unreadable folder has none; an entry that cannot be looked at is left out.
std::vector<std::string> listFolderEntries(
    const std::filesystem::path& folder,
    const std::function<bool(const std::filesystem::directory_entry& entry, const std::string& name)>& wanted);

} // namespace platform
