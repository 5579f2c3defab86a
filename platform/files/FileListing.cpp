/*
 * Lists the files of a folder that match a mask and holds their names until the folder, mask or
 * subfolder choice changes. Typed text goes through resolveTypedPath() to take(), which lists,
 * enters the folder in the shared DosFileSystem and only then stores the result. Names come from
 * listMatchingFiles() for one folder or walkTreeFiles() for a tree; keep() replaces names and odd
 * host paths together, because the latter refer to names by index.
 */
#include "platform/files/FileListing.h"

#include "platform/files/FolderEntries.h"
#include "platform/files/FolderTree.h"

#include "platform/base/NameFolding.h"
#include "platform/files/PathText.h"

#include <algorithm>
#include <system_error>

#include <fcntl.h>

namespace platform {

namespace {
// The text before the last part: "c:\pics\" of "c:\pics\*.bmp", "c:" of "c:*.bmp".
std::string_view withoutLastPart(std::string_view text)
{
    // The separator stays in the result: "c:\*.bmp" gives "c:\", the root, where "c:" alone would
    // name the drive without saying which folder.
    const auto separator = text.find_last_of("\\/");
    if (separator != std::string_view::npos)
        return text.substr(0, separator + 1);
    const bool hasDrive = text.size() >= 2 && text[1] == ':' && PathText::parse(text.substr(0, 2)).drive;
    return hasDrive ? text.substr(0, 2) : std::string_view();
}

// The host path a name below the folder stands for when no host name in it holds a '\'.
std::filesystem::path hostPathOf(std::string name)
{
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}
} // namespace

FileListing::FileListing(DosFileSystem& system, std::string_view mask)
    : system_(system), folder_(system.currentFolder()), mask_(mask)
{
    if (!folder_.host.empty())
        keep(list(folder_.host, mask_));
}

FileListing::FileListing(DosFileSystem& system, const FileListing& other)
    : system_(system), folder_(other.folder_), mask_(other.mask_), subfolders_(other.subfolders_), names_(other.names_),
      oddHostPaths_(other.oddHostPaths_)
{}

void FileListing::takeContents(FileListing&& other)
{
    folder_ = std::move(other.folder_);
    mask_ = std::move(other.mask_);
    subfolders_ = other.subfolders_;
    names_ = std::move(other.names_);
    oddHostPaths_ = std::move(other.oddHostPaths_);
}

void FileListing::choose(std::string_view mask, bool subfolders, std::string_view pathText)
{
    // Both members change before anything is listed, because list() reads subfolders_ and
    // applyPathText() falls back on mask_.
    const FileMask maskBefore = mask_;
    const bool subfoldersBefore = subfolders_;
    mask_ = FileMask(mask);
    subfolders_ = subfolders;
    try {
        if (pathText.empty())
            keep(folder_.host.empty() ? Listed{} : list(folder_.host, mask_));
        else
            applyPathText(pathText);
    } catch (...) {
        // Put back first, since setMask() below lists with it. names_ still belongs to the old
        // mask here, as nothing is stored before the listing succeeds.
        subfolders_ = subfoldersBefore;
        mask_ = maskBefore;
        // The same mask again lists nothing (as the list box's setMask).
        if (mask != maskBefore.text())
            setMask(mask);
        throw;
    }
}

void FileListing::applyPathText(std::string_view text)
{
    if (text.empty())
        return;
    TypedPath typed = resolveTypedPath(system_, text);
    take(typed.folder, typed.mask ? std::move(*typed.mask) : mask_);
}

void FileListing::setFolder(const DosPath& folder) { take(folder, mask_); }

void FileListing::setMask(std::string_view mask)
{
    mask_ = FileMask(mask);
    keep(folder_.host.empty() ? Listed{} : list(folder_.host, mask_));
}

void FileListing::setSubfolders(bool subfolders)
{
    if (subfolders == subfolders_)
        return;
    subfolders_ = subfolders;
    keep(folder_.host.empty() ? Listed{} : list(folder_.host, mask_));
}

std::filesystem::path FileListing::hostFile(std::size_t index) const
{
    const std::string& name = names_.at(index);
    if (!subfolders_)
        return folder_.host / name;
    // list() appends these pairs with rising indexes, so a binary search works. With pairs for 2
    // and 7, index 5 lands on 7, which differs, and the path is made from the name.
    const auto odd = std::lower_bound(oddHostPaths_.begin(), oddHostPaths_.end(), index,
                                      [](const OddHostPath& path, std::size_t wanted) { return path.first < wanted; });
    if (odd != oddHostPaths_.end() && odd->first == index)
        return folder_.host / odd->second;
    return folder_.host / hostPathOf(name);
}

FileListing::Listed FileListing::list(const std::filesystem::path& folder, const FileMask& mask) const
{
    if (!subfolders_)
        return {listMatchingFiles(folder, mask), {}};
    Listed listed;
    walkTreeFiles(folder, mask, {}, [&listed](TreeFile&& file) {
        // Must come before the push: names.size() is still this file's index and file.name is not
        // yet moved from. A host file "a\b.bmp" would come back as "a/b.bmp", so its real path is
        // kept.
        if (file.hostPath != hostPathOf(file.name))
            listed.oddHostPaths.emplace_back(listed.names.size(), std::move(file.hostPath));
        listed.names.push_back(std::move(file.name));
    });
    return listed;
}

void FileListing::keep(Listed listed)
{
    names_ = std::move(listed.names);
    oddHostPaths_ = std::move(listed.oddHostPaths);
}

void FileListing::take(const DosPath& folder, FileMask mask)
{
    // If listing or entering throws, folder_, mask_ and names_ still describe the previous folder.
    Listed listed = list(folder.host, mask);
    system_.enter(folder);
    folder_ = folder;
    mask_ = std::move(mask);
    keep(std::move(listed));
}

TypedPath resolveTypedPath(const DosFileSystem& system, std::string_view text)
{
    const PathText parsed = PathText::parse(text);
    // The mask part is not looked up on the host, only the folder before it. A closing separator
    // rules a mask out.
    if (!parsed.names.empty() && !parsed.endsWithSeparator && looksLikeMask(parsed.names.back()))
        return {system.resolveFolder(withoutLastPart(text)), FileMask(parsed.names.back())};
    const auto entry = system.resolveEntry(text);
    // "c:\pics\a.bmp" gives "c:\pics" without a mask, so applyPathText() keeps the current one.
    return {entry.isFolder ? entry.path : entry.path.parent(), std::nullopt};
}

std::vector<std::string> listMatchingFiles(const std::filesystem::path& folder, const FileMask& mask)
{
    std::vector<std::string> names;
    auto open = OpenFolder::open(AT_FDCWD, folder.c_str());
    if (!open)
        return names;
    open->forEachEntry([&](const char* name, unsigned char type) {
        // The mask goes first because entryType() may need a system call.
        if (mask.matches(name) && entryType(open->descriptor(), name, type) == EntryType::File)
            names.emplace_back(name);
    });
    std::sort(names.begin(), names.end(), NameOrder());
    return names;
}

} // namespace platform
