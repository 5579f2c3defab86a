/*
 * Opens a regular file once and serves ranges of it through one buffer that grows to the largest
 * request. The constructor either ends with an open descriptor, the size and the identity, or
 * throws, so the other methods use the descriptor without checking it. A caller must compare the
 * length it gets with the length it asked for, since a read that stops early is not reported
 * otherwise.
 */
#include "platform/picture/PictureFile.h"

#include "platform/base/Errors.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

PictureFile::PictureFile(const std::filesystem::path& file, std::string_view nameForMessages,
                         const std::atomic<bool>* abandoned)
    : descriptor_(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)), abandoned_(abandoned)
{
    struct stat status {};
    const bool regular = descriptor_ >= 0 && ::fstat(descriptor_, &status) == 0 && S_ISREG(status.st_mode);
    // Reads of a regular file wait for the disk as usual.
    if (!regular || ::fcntl(descriptor_, F_SETFL, O_RDONLY) != 0) {
        // The destructor does not run when a constructor throws, so the descriptor is closed here.
        if (descriptor_ >= 0)
            ::close(descriptor_);
        throw FileOpenError(nameForMessages);
    }
    size_ = static_cast<std::uint64_t>(status.st_size);
    identity_ = identityOfDescriptor(descriptor_);
}

PictureFile::~PictureFile() { ::close(descriptor_); }

Bytes PictureFile::read(std::uint64_t offset, std::size_t count)
{
    // The next read overwrites the bytes handed out here, or frees them if it needs a larger
    // buffer.
    if (count > capacity_) {
        buffer_ = std::make_unique_for_overwrite<std::uint8_t[]>(count);
        capacity_ = count;
    }
    std::size_t done = 0;
    if (abandoned_ && abandoned_->load(std::memory_order_relaxed))
        return Bytes(buffer_.get(), 0);
    while (done < count) {
        // One call may deliver less than asked: of 100 bytes, 60 may come first, then 40 from
        // offset + 60.
        const ssize_t got = ::pread(descriptor_, buffer_.get() + done, count - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        // The end of a file that has shrunk, or a read error: both leave the picture short.
        if (got <= 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return Bytes(buffer_.get(), done);
}

} // namespace platform
