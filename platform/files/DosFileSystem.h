#pragma once

#include "platform/files/DosPath.h"
#include "platform/files/DriveTable.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The old system's files: drive letters, a current drive and a current folder per drive, paths resolved name by
// name (findNameIgnoringCase). Fails before anything changes: PathError::invalidDrive() for a letter without a
// link, PathError::invalidFileName() for a missing entry, InOutError(21) for a drive whose link target is missing.
namespace platform {

class DosFileSystem {
public:
    // Current drive and folder from the host's current folder (the drive whose
    // target holds it, the longest match; otherwise C:\).
    explicit DosFileSystem(DriveTable drives);

    const DriveTable& drives() const { return drives_; }

    char currentDrive() const { return currentDrive_; }
    // A drive's current folder as last entered (its root until then), not looked up on the host again.
    const DosPath& currentFolder(char drive) const;
    const DosPath& currentFolder() const { return currentFolder(currentDrive_); }

    // A folder path text: "C:\Obrazky", "c:pics", "..", "\", "d:".
    DosPath resolveFolder(std::string_view text) const;
    // A file path text: "C:\WINDOWS\a.bmp", "a.bmp".
    DosPath resolveFile(std::string_view text) const;
    // Either; `isFolder` tells which it found (a folder wins over a file).
    struct Entry {
        DosPath path;
        bool isFolder = false;
    };
    Entry resolveEntry(std::string_view text) const;
    // A host folder in drive-letter form; nothing when no drive holds it.
    std::optional<DosPath> fromHost(const std::filesystem::path& hostFolder) const;

    // Makes a resolved folder the current drive and folder, the host's current
    // folder with them. Throws InOutError when the host refuses.
    void enter(const DosPath& folder);

private:
    enum class Want { Folder, File, Either };
    Entry resolve(std::string_view text, Want want) const;

    DriveTable drives_;
    char currentDrive_ = 'C';
    std::array<DosPath, 26> currentFolders_;
};

} // namespace platform
