#pragma once

#include <dirent.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace platform {

// The names of a host folder's entries that are not hidden (no leading '.') and that `wanted` takes, sorted by
// compareNames(). An unreadable folder has none; an entry that cannot be looked at is left out.
std::vector<std::string> listFolderEntries(
    const std::filesystem::path& folder,
    const std::function<bool(const std::filesystem::directory_entry& entry, const std::string& name)>& wanted);

// What a folder's entry is, links followed: one that cannot be looked at is Other.
enum class EntryType { File, Folder, Other };

// The type of `name` in the open folder `folder`, from the type the folder's read gave (`DT_REG`, `DT_DIR`, ...);
// only a link or a type the file system leaves unknown costs a look at the entry itself.
EntryType entryType(int folder, const char* name, unsigned char type);

// What makes a folder the same folder, whatever the path it is reached by.
struct FolderIdentity {
    dev_t device;
    ino_t inode;
    auto operator<=>(const FolderIdentity&) const = default;
};

// The identity of the folder `name` in the open folder `parent`, links followed; nothing when it is no folder.
std::optional<FolderIdentity> folderIdentity(int parent, const char* name);

// A host folder opened once to read its entries and to open its subfolders relative to it.
class OpenFolder {
public:
    // `name` in the open folder `parent` (AT_FDCWD: a path), links followed; nothing when it is not a folder or
    // cannot be opened.
    static std::optional<OpenFolder> open(int parent, const char* name);

    int descriptor() const { return ::dirfd(folder_.get()); }
    const FolderIdentity& identity() const { return identity_; }
    // Hands on each unhidden entry with the type the read gave; a read that fails midway ends early.
    void forEachEntry(const std::function<void(const char* name, unsigned char type)>& entry);

private:
    struct Closer {
        void operator()(DIR* folder) const { ::closedir(folder); }
    };
    OpenFolder(DIR* folder, FolderIdentity identity) : folder_(folder), identity_(identity) {}

    std::unique_ptr<DIR, Closer> folder_;
    FolderIdentity identity_;
};

} // namespace platform
