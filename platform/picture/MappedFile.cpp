#include "platform/picture/MappedFile.h"

#include "platform/base/Errors.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
    ~FileDescriptor()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return descriptor_; }

private:
    int descriptor_;
};

} // namespace

MappedFile::MappedFile(const std::filesystem::path& file, std::string_view nameForMessages)
{
    const FileDescriptor descriptor(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status {};
    if (descriptor.get() < 0 || ::fstat(descriptor.get(), &status) != 0 || !S_ISREG(status.st_mode))
        throw FileOpenError(nameForMessages);
    size_ = static_cast<std::size_t>(status.st_size);
    // An empty file maps to nothing; it is simply not a valid picture.
    if (size_ == 0)
        return;
    address_ = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, descriptor.get(), 0);
    if (address_ == MAP_FAILED) {
        address_ = nullptr;
        throw FileOpenError(nameForMessages);
    }
}

MappedFile::~MappedFile()
{
    if (address_ != nullptr)
        ::munmap(address_, size_);
}

} // namespace platform
