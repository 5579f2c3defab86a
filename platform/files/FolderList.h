#pragma once

#include "platform/files/DosFileSystem.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A folder list box's data: the open folder's drive root, each folder on the way down, the open folder,
// then its sorted unhidden subfolders, in lower case. Opening a folder enters it (program and host);
// whoever shows a linked file list gives it the folder.
namespace platform {

enum class FolderLineKind {
    Open,    // the root or a folder on the way down to the open folder
    Current, // the open folder itself
    Closed,  // a subfolder of the open folder
};

struct FolderLine {
    std::string text; // "c:\" for the root, otherwise the name in lower case
    int depth = 0;    // the root is 0
    FolderLineKind kind = FolderLineKind::Closed;
    DosPath folder; // what opening the line opens
};

class FolderList {
public:
    // Starts on the program's current folder.
    explicit FolderList(DosFileSystem& system);

    const DosPath& folder() const { return folder_; }
    // "c:\", "c:\pics", "c:\pics\sub".
    std::string folderText() const;
    const std::vector<FolderLine>& lines() const { return lines_; }
    std::size_t currentLine() const { return currentLine_; }

    // Sets the folder from a text. Empty text, or text equal to the folder text without regard to case, changes
    // nothing; a folder or drive that is not there raises before anything changes.
    void setFolderText(std::string_view text);
    void open(const DosPath& folder);
    void openLine(std::size_t index);
    // Opens a drive's current folder (the nearest folder above it that is still there). A drive without a medium
    // leaves the list at that drive's bare root and then raises InOutError(21).
    void openDrive(char letter);

private:
    void show(const DosPath& folder);

    DosFileSystem& system_;
    DosPath folder_;
    std::vector<FolderLine> lines_;
    std::size_t currentLine_ = 0;
};

// The subfolders of a host folder, without hidden ones, sorted by
// compareNames(); as the host stores their names. Unreadable: none.
std::vector<std::string> listSubfolders(const std::filesystem::path& folder);

} // namespace platform
