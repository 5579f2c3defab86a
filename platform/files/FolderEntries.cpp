/*
 * Reads one host folder without going below it, keeps the names that pass the hidden test and the
 * caller's test, and sorts them, since directory iteration promises no order.
 */
#include "platform/files/FolderEntries.h"

#include "platform/base/NameFolding.h"

#include <algorithm>
#include <system_error>

namespace platform {

std::vector<std::string> listFolderEntries(
    const std::filesystem::path& folder,
    const std::function<bool(const std::filesystem::directory_entry& entry, const std::string& name)>& wanted)
{
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    // An iteration error ends the loop without throwing; names gathered so far are kept.
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        std::string name = entries->path().filename().string();
        // The caller's test comes last, so it sees no hidden entry.
        if (name.empty() || name.front() == '.' || !wanted(*entries, name))
            continue;
        names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), NameOrder());
    return names;
}

} // namespace platform
