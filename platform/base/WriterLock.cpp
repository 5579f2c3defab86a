#include "platform/base/WriterLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/Errors.h"
#include "platform/base/FileFolder.h"

namespace platform {

namespace {

std::filesystem::path lockFileOf(const std::filesystem::path& file)
{
    return folderOf(file) / ("." + file.filename().string() + ".lock");
}

bool sameFile(const struct stat& one, const struct stat& other)
{
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// Whether the descriptor is still the file by that name: the holder before
// removes it before letting go, and a lock on a removed file keeps no one away.
bool stillNamed(int fd, const std::filesystem::path& name)
{
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::lstat(name.c_str(), &named) == 0 && sameFile(held, named);
}

} // namespace

WriterLock::WriterLock(const std::filesystem::path& file, std::string_view errorName) : lockFile_(lockFileOf(file))
{
    for (;;) {
        // 0666 lets the user's umask decide, as for any new file.
        const int fd = ::open(lockFile_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0666);
        if (fd < 0 && errno == EINTR)
            continue;
        if (fd < 0)
            throw WriteError(errorName);
        int locked = ::flock(fd, LOCK_EX);
        while (locked != 0 && errno == EINTR)
            locked = ::flock(fd, LOCK_EX);
        if (locked != 0) {
            ::close(fd);
            throw WriteError(errorName);
        }
        if (stillNamed(fd, lockFile_)) {
            fd_ = fd;
            return;
        }
        ::close(fd);
    }
}

WriterLock::~WriterLock()
{
    // Removed while still held, so that no one can take a lock on it unseen.
    ::unlink(lockFile_.c_str());
    ::close(fd_);
}

} // namespace platform
