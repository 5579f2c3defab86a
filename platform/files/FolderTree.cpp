/*
 * Lists the files of a folder tree by a depth-first walk held within limits on depth, folders and
 * files. One TreeWalk serves one listing: walk() calls itself for subfolders, and all levels share
 * the set of entered folders, the folder count and the result, which take() moves out at the end.
 */
#include "platform/files/FolderTree.h"

#include "platform/files/FileListing.h"
#include "platform/files/FolderList.h"

#include <compare>
#include <optional>
#include <set>

#include <sys/stat.h>

namespace platform {

namespace {
// What makes a folder the same folder, whatever the path it is reached by.
struct FolderIdentity {
    dev_t device;
    ino_t inode;
    auto operator<=>(const FolderIdentity&) const = default;
};

std::optional<FolderIdentity> identityOf(const std::filesystem::path& folder)
{
    struct stat status {};
    // stat() follows links, so a link yields the device and inode of the folder it leads to. That
    // is how walk() recognises a loop.
    if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return std::nullopt;
    return FolderIdentity{status.st_dev, status.st_ino};
}

class TreeWalk {
public:
    TreeWalk(const FileMask& mask, const TreeBounds& bounds) : mask_(mask), bounds_(bounds) {}

    void walk(const std::filesystem::path& folder, const std::string& namePrefix,
              const std::filesystem::path& hostPrefix, std::size_t depth)
    {
        const auto identity = identityOf(folder);
        // The insertion stands last, so a folder counts as entered only when it is about to be
        // read.
        if (!identity || foldersRead_ >= bounds_.maxFolders || !entered_.insert(*identity).second)
            return;
        ++foldersRead_;
        for (const std::string& name : listMatchingFiles(folder, mask_)) {
            if (full())
                return;
            files_.push_back({namePrefix + name, hostPrefix / name});
        }
        // The top folder has depth 0, so a maxDepth of 0 lists its own files and nothing below.
        if (depth >= bounds_.maxDepth)
            return;
        for (const std::string& name : listSubfolders(folder)) {
            if (full())
                return;
            walk(folder / name, namePrefix + name + '\\', hostPrefix / name, depth + 1);
        }
    }

    std::vector<TreeFile> take() { return std::move(files_); }

private:
    bool full() const { return files_.size() >= bounds_.maxFiles; }

    // Both are references, so the mask and the bounds must outlive the walk.
    const FileMask& mask_;
    const TreeBounds& bounds_;
    std::set<FolderIdentity> entered_;
    std::size_t foldersRead_ = 0;
    std::vector<TreeFile> files_;
};
} // namespace

std::vector<TreeFile> listTreeFiles(const std::filesystem::path& folder, const FileMask& mask, const TreeBounds& bounds)
{
    TreeWalk walk(mask, bounds);
    walk.walk(folder, "", "", 0);
    return walk.take();
}

} // namespace platform
