/*
 * Maps a whole regular file read-only and keeps its descriptor open beside the mapping, so that
 * readAt can fetch the same bytes with pread. The constructor's failure paths and the destructor
 * share release().
 */
#include "platform/picture/MappedFile.h"

#include "platform/base/Errors.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
MappedFile::MappedFile(const std::filesystem::path& file, std::string_view nameForMessages)
    : descriptor_(::open(file.c_str(), O_RDONLY | O_CLOEXEC))
{
    struct stat status {};
    if (descriptor_ < 0 || ::fstat(descriptor_, &status) != 0 || !S_ISREG(status.st_mode)) {
        // A constructor that throws gets no destructor call, so the descriptor must be closed
        // here.
        release();
        throw FileOpenError(nameForMessages);
    }
    size_ = static_cast<std::size_t>(status.st_size);
    // An empty file maps to nothing; it is simply not a valid picture.
    if (size_ == 0)
        return;
    address_ = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, descriptor_, 0);
    if (address_ == MAP_FAILED) {
        // MAP_FAILED is not null, and release() would try to unmap it.
        address_ = nullptr;
        release();
        throw FileOpenError(nameForMessages);
    }
}

MappedFile::~MappedFile() { release(); }

void MappedFile::release() noexcept
{
    if (address_ != nullptr)
        ::munmap(address_, size_);
    if (descriptor_ >= 0)
        ::close(descriptor_);
    address_ = nullptr;
    descriptor_ = -1;
}

bool MappedFile::readAt(const std::uint8_t* at, std::span<std::uint8_t> into) const
{
    // The mapping starts at file offset 0, so `at` must point into bytes().
    auto offset = static_cast<off_t>(at - static_cast<const std::uint8_t*>(address_));
    for (std::size_t done = 0; done < into.size();) {
        const ssize_t got = ::pread(descriptor_, into.data() + done, into.size() - done, offset);
        // pread may deliver less than asked, hence the loop; 0 means the file ended, with `into`
        // perhaps partly filled.
        if (got <= 0) {
            if (got < 0 && errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(got);
        offset += got;
    }
    return true;
}

} // namespace platform
