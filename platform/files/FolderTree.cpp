/*
 * Walks a host folder depth first and hands its matching files to a callback, a folder's own files
 * before those of its subfolders. One walker object recurses and carries the state of the whole
 * run: the folders entered so far and the counts checked against the bounds. The list form is the
 * same walk with a callback that collects into a vector.
 */
#include "platform/files/FolderTree.h"

#include "platform/base/NameFolding.h"
#include "platform/files/FolderEntries.h"

#include <algorithm>
#include <set>

#include <fcntl.h>

namespace platform {

namespace {
class TreeWalk {
public:
    TreeWalk(const FileMask& mask, const TreeBounds& bounds, const std::function<void(TreeFile&& file)>& found)
        : mask_(mask), bounds_(bounds), found_(found)
    {}

    void walk(int parent, const char* folderName, const std::string& namePrefix, const std::string& hostPrefix,
              std::size_t depth)
    {
        if (foldersRead_ >= bounds_.maxFolders)
            return;
        auto folder = OpenFolder::open(parent, folderName);
        if (!folder) {
            // A folder that cannot be read still counts as read, and as met.
            if (const auto identity = folderIdentity(parent, folderName); identity && entered_.insert(*identity).second)
                ++foldersRead_;
            return;
        }
        // The set is not emptied on the way back up, so a link to a sibling already read is passed
        // over just like one to a parent.
        if (!entered_.insert(folder->identity()).second)
            return;
        ++foldersRead_;
        const bool descends = depth < bounds_.maxDepth;
        std::vector<std::string> files;
        std::vector<std::string> subfolders;
        folder->forEachEntry([&](const char* name, unsigned char type) {
            const bool matches = mask_.matches(name);
            if (!matches && !descends && type != DT_UNKNOWN && type != DT_LNK)
                return;
            const EntryType found = entryType(folder->descriptor(), name, type);
            // The mask applies to files only: a subfolder is entered whatever its name. With
            // maxDepth 1 the top folder, at depth 0, descends, and its subfolders do not.
            if (found == EntryType::File && matches)
                files.emplace_back(name);
            else if (found == EntryType::Folder && descends)
                subfolders.emplace_back(name);
        });
        std::sort(files.begin(), files.end(), NameOrder());
        for (std::string& name : files) {
            if (full())
                return;
            ++filesListed_;
            found_({namePrefix + name, hostPrefix + name});
        }
        files = {};
        std::sort(subfolders.begin(), subfolders.end(), NameOrder());
        for (const std::string& name : subfolders) {
            if (full())
                return;
            // Needs `folder` open until the call returns, so each level down holds one more
            // descriptor. From "2024\" the subfolder "Leto" gets the prefixes "2024\Leto\" and
            // "2024/Leto/".
            walk(folder->descriptor(), name.c_str(), namePrefix + name + '\\', hostPrefix + name + '/', depth + 1);
        }
    }

private:
    bool full() const { return filesListed_ >= bounds_.maxFiles; }

    // References only: the mask, bounds and callback must outlive the walk.
    const FileMask& mask_;
    const TreeBounds& bounds_;
    const std::function<void(TreeFile&& file)>& found_;
    std::set<FolderIdentity> entered_;
    std::size_t foldersRead_ = 0;
    std::size_t filesListed_ = 0;
};
} // namespace

void walkTreeFiles(const std::filesystem::path& folder, const FileMask& mask, const TreeBounds& bounds,
                   const std::function<void(TreeFile&& file)>& found)
{
    TreeWalk(mask, bounds, found).walk(AT_FDCWD, folder.c_str(), "", "", 0);
}

std::vector<TreeFile> listTreeFiles(const std::filesystem::path& folder, const FileMask& mask, const TreeBounds& bounds)
{
    std::vector<TreeFile> files;
    walkTreeFiles(folder, mask, bounds, [&files](TreeFile&& file) { files.push_back(std::move(file)); });
    return files;
}

} // namespace platform
