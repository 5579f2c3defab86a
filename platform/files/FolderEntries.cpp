/*
 * Reads host folders in two ways: listFolderEntries() takes a path and returns sorted names, while
 * OpenFolder works from a descriptor and hands out raw entries in the order the host gives them.
 * entryType() and folderIdentity() look names up relative to an open folder and follow symbolic
 * links.
 */
#include "platform/files/FolderEntries.h"

#include "platform/base/NameFolding.h"

#include <algorithm>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

std::vector<std::string> listFolderEntries(
    const std::filesystem::path& folder,
    const std::function<bool(const std::filesystem::directory_entry& entry, const std::string& name)>& wanted)
{
    std::vector<std::string> names;
    std::error_code error;
    // Errors go to the code instead of being thrown: an unreadable folder gives no names, and a
    // failure midway keeps those read so far.
    std::filesystem::directory_iterator entries(folder, error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        std::string name = entries->path().filename().string();
        if (name.empty() || name.front() == '.' || !wanted(*entries, name))
            continue;
        names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), NameOrder());
    return names;
}

EntryType entryType(int folder, const char* name, unsigned char type)
{
    if (type == DT_REG)
        return EntryType::File;
    if (type == DT_DIR)
        return EntryType::Folder;
    // Links need a look at their target, and some file systems report no type at all; both go on
    // to fstatat(). A broken link fails there and counts as Other.
    if (type != DT_LNK && type != DT_UNKNOWN)
        return EntryType::Other;
    struct stat status {};
    if (::fstatat(folder, name, &status, 0) != 0)
        return EntryType::Other;
    if (S_ISREG(status.st_mode))
        return EntryType::File;
    return S_ISDIR(status.st_mode) ? EntryType::Folder : EntryType::Other;
}

std::optional<FolderIdentity> folderIdentity(int parent, const char* name)
{
    struct stat status {};
    if (::fstatat(parent, name, &status, 0) != 0 || !S_ISDIR(status.st_mode))
        return std::nullopt;
    // Inode numbers are unique only within one file system, hence the device beside it.
    return FolderIdentity{status.st_dev, status.st_ino};
}

std::optional<OpenFolder> OpenFolder::open(int parent, const char* name)
{
    const int descriptor = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    struct stat status {};
    // Once fdopendir() succeeds the stream owns the descriptor, so it is closed by hand only on
    // failure.
    DIR* folder = ::fstat(descriptor, &status) == 0 ? ::fdopendir(descriptor) : nullptr;
    if (folder == nullptr) {
        ::close(descriptor);
        return std::nullopt;
    }
    return OpenFolder(folder, FolderIdentity{status.st_dev, status.st_ino});
}

void OpenFolder::forEachEntry(const std::function<void(const char* name, unsigned char type)>& entry)
{
    // The name is valid only during the callback, which must copy what it keeps. Nothing rewinds
    // the stream, so a second call goes on where the first ended.
    while (const dirent* read = ::readdir(folder_.get())) {
        if (read->d_name[0] != '.' && read->d_name[0] != '\0')
            entry(read->d_name, read->d_type);
    }
}

} // namespace platform
