/*
 * Reads a file through a single descriptor, so the type check, the ownership and the bytes all
 * concern the same file even if the name is given to another meanwhile. The size from fstat is
 * just a first guess for the buffer; the end of the file or the limit ends the reading.
 */
#include "platform/base/StoredFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Closes the descriptor on every return path; copying is barred because two owners would close it
// twice.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

StoredFile readStoredFile(const std::filesystem::path& file, std::size_t limit)
{
    StoredFile stored;
    // O_NONBLOCK lets the open of a pipe without a writer return at once, so that the file type
    // check can turn it down.
    const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.get() < 0) {
        stored.status = (errno == ENOENT) ? StoredFile::Status::Missing : StoredFile::Status::Unreadable;
        return stored;
    }
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        stored.status = StoredFile::Status::Unreadable;
        return stored;
    }
    // Set before reading, so a failed read still reports the ownership.
    stored.ownership = {status.st_mode & 07777, status.st_uid, status.st_gid};

    // One byte past the limit tells a file of exactly `limit` bytes from a longer one.
    std::string bytes;
    bytes.resize(std::min<std::size_t>(static_cast<std::size_t>(std::max<off_t>(status.st_size, 0)), limit) + 1);
    std::size_t filled = 0;
    for (;;) {
        // With a limit of 100, a file of 40 bytes gets a buffer of 41, and the spare byte lets the
        // next read find the end. If the file has grown, the buffer doubles, up to 101 bytes.
        if (filled == bytes.size()) {
            if (filled > limit)
                break;
            bytes.resize(std::min(bytes.size() * 2, limit + 1));
        }
        const ssize_t got = ::read(fd.get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            stored.status = StoredFile::Status::Unreadable;
            return stored;
        }
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    stored.status = filled > limit ? StoredFile::Status::TooLarge : StoredFile::Status::Read;
    bytes.resize(std::min(filled, limit));
    stored.bytes = std::move(bytes);
    return stored;
}

} // namespace platform
