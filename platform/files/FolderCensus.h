#pragma once

#include "platform/files/FileMask.h"
#include "platform/files/FolderTree.h"

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <vector>

// What a picture folder holds, for a window that tells the user what the saver will show: how many files its mask
// takes, and how many of each kind of picture are there whether the mask takes them or not.
namespace platform {

struct CensusQuestion {
    // The pictures the saver would show.
    FileMask mask;
    // Each counted on its own, matching the mask or not.
    std::vector<FileMask> kinds;
    bool subfolders = false;
    // The saver's walk; the census looks at every file on the way, within largestCensusFiles.
    TreeBounds bounds;
    // How many of the matching files to name, in the saver's order.
    std::size_t firstFew = 0;
};

struct FolderCensus {
    // At most bounds.maxFiles, as the saver lists them.
    std::size_t matching = 0;
    // One count per kind of the question.
    std::vector<std::size_t> kindCounts;
    // Host paths of the first matching files.
    std::vector<std::filesystem::path> firstMatching;
};

// Reads the folder (and its subfolders when asked) once. An unreadable folder holds nothing. Nothing once
// `cancelled` is set, which is looked at for every file.
std::optional<FolderCensus> takeCensus(const std::filesystem::path& folder, const CensusQuestion& question,
                                       const std::atomic<bool>& cancelled);

} // namespace platform
