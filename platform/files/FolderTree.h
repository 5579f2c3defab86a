#pragma once

#include "platform/base/Limits.h"
#include "platform/files/FileMask.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// A folder's files (as listMatchingFiles lists them), then each subfolder's in name order, depth first. Hidden
// folders are passed over, unreadable ones list as empty, a folder met again through links is read only once.
namespace platform {

struct TreeFile {
    // The path below the top folder in the system's form: "2024\Leto\a.bmp".
    std::string name;
    // The same path on the host: "2024/Leto/a.bmp".
    std::filesystem::path hostPath;
};

// The walk's bounds, so that a folder such as a drive's root or a deep tree cannot hold the start for long.
struct TreeBounds {
    // Folder levels read below the top folder.
    std::size_t maxDepth = largestFolderDepth;
    // Folders read in all, the top folder included.
    std::size_t maxFolders = largestFolderCount;
    // Files listed in all: the slideshow counts its place in 16 bits.
    std::size_t maxFiles = largestListedFiles;
};

// Each folder is read once: its entries' types come with the read, a look at an entry only for a link or a
// type the file system leaves unknown, subfolders opened relative to their parent.
void walkTreeFiles(const std::filesystem::path& folder, const FileMask& mask, const TreeBounds& bounds,
                   const std::function<void(TreeFile&& file)>& found);

std::vector<TreeFile> listTreeFiles(const std::filesystem::path& folder, const FileMask& mask,
                                    const TreeBounds& bounds = {});

} // namespace platform
