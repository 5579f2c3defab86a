/*
 * Keeps the lines of a folder list in step with the open folder. A text, a line index or a drive
 * letter is first turned into a DosPath; open() then enters that folder in the file system and
 * show() rebuilds the lines, the folder and the current line together. The constructor and a drive
 * without a medium call show() alone, so they enter nothing.
 */
#include "platform/files/FolderList.h"

#include "platform/files/FolderEntries.h"

#include "platform/base/Errors.h"
#include "platform/files/HostErrors.h"
#include "platform/files/HostLookup.h"
#include "platform/base/NameFolding.h"

#include <algorithm>
#include <system_error>

namespace platform {

namespace {
std::string rootText(char drive) { return lowerCaseText(std::string{drive, ':', '\\'}); }

std::vector<FolderLine> linesOf(const DosPath& folder, const std::vector<std::string>& subfolders)
{
    std::vector<FolderLine> lines;
    DosPath onTheWay = folder;
    // Climbs to the root, then comes down again with child(), so that each line carries its own
    // path. For c:\pics\sub the depths are 0, 1 and 2, and the subfolders of sub get 3.
    while (!onTheWay.isRoot())
        onTheWay = onTheWay.parent();
    lines.push_back(
        {rootText(folder.drive), 0, folder.isRoot() ? FolderLineKind::Current : FolderLineKind::Open, onTheWay});
    for (std::size_t i = 0; i < folder.names.size(); ++i) {
        onTheWay = onTheWay.child(folder.names[i]);
        const bool isOpenFolder = i + 1 == folder.names.size();
        lines.push_back({lowerCaseText(folder.names[i]), static_cast<int>(i + 1),
                         isOpenFolder ? FolderLineKind::Current : FolderLineKind::Open, onTheWay});
    }
    const int subfolderDepth = static_cast<int>(folder.names.size()) + 1;
    for (const auto& name : subfolders)
        lines.push_back({lowerCaseText(name), subfolderDepth, FolderLineKind::Closed, folder.child(name)});
    return lines;
}
} // namespace

FolderList::FolderList(DosFileSystem& system) : system_(system) { show(system.currentFolder()); }

std::string FolderList::folderText() const { return lowerCaseText(folder_.text()); }

void FolderList::setFolderText(std::string_view text)
{
    if (text.empty() || sameNameIgnoringCase(text, folderText()))
        return;
    open(system_.resolveFolder(text));
}

void FolderList::open(const DosPath& folder)
{
    // Entering comes first: if it throws, the list still shows the old folder.
    system_.enter(folder);
    show(folder);
}

// The path is copied because show() replaces lines_ and reads its argument again afterwards; a
// reference into the old lines would dangle.
void FolderList::openLine(std::size_t index) { open(DosPath(lines_.at(index).folder)); }

void FolderList::openDrive(char letter)
{
    const DosPath& remembered = system_.currentFolder(letter);
    const auto target = system_.drives().target(remembered.drive);
    if (!target)
        throw PathError::invalidDrive();
    std::error_code error;
    if (!std::filesystem::is_directory(*target, error)) {
        // The empty host path makes show() list no subfolders.
        show(DosPath{remembered.drive, {}, {}});
        throw InOutError(noMediumErrorCode);
    }
    // The remembered folder, or the nearest folder above it still there.
    DosPath folder{remembered.drive, {}, *target};
    for (const auto& name : remembered.names) {
        const auto found = findEntry(folder.host, name, true, false);
        // If b is gone from a remembered c:\a\b\c, the walk stops here and c:\a is opened.
        if (!found)
            break;
        folder = folder.child(found->storedName);
    }
    open(folder);
}

void FolderList::show(const DosPath& folder)
{
    auto subfolders = folder.host.empty() ? std::vector<std::string>{} : listSubfolders(folder.host);
    lines_ = linesOf(folder, subfolders);
    folder_ = folder;
    // The root line precedes the names, so the number of names is the open folder's index: 0 for a
    // root.
    currentLine_ = folder.names.size();
}

std::vector<std::string> listSubfolders(const std::filesystem::path& folder)
{
    return listFolderEntries(folder, [](const std::filesystem::directory_entry& entry, const std::string&) {
        // A failed query gives false, which drops this one entry instead of ending the listing.
        std::error_code statusError;
        return entry.is_directory(statusError);
    });
}

} // namespace platform
