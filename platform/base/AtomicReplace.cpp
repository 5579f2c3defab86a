#include "platform/base/AtomicReplace.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/Errors.h"
#include "platform/base/WholeWrite.h"

namespace platform {

namespace {

// The temporary file: removed again unless it has been renamed into place.
class TemporaryFile {
public:
    TemporaryFile(const std::filesystem::path& beside, std::string_view errorName) : errorName_(errorName)
    {
        std::random_device entropy;
        const std::filesystem::path folder = beside.parent_path().empty() ? "." : beside.parent_path();
        // A leading dot keeps it out of folder listings while it exists.
        for (int attempt = 0; attempt < 16 && fd_ < 0; ++attempt) {
            char suffix[16];
            std::snprintf(suffix, sizeof suffix, ".%08x", entropy());
            path_ = folder / ("." + beside.filename().string() + suffix);
            // 0666 lets the user's umask decide, as for any new file.
            fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
            if (fd_ < 0 && errno != EEXIST)
                break;
        }
        if (fd_ < 0)
            fail();
    }

    ~TemporaryFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (!renamed_)
            ::unlink(path_.c_str());
    }

    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    void takeOwnership(const FileOwnership& ownership)
    {
        // Only root may give a file away; anyone else keeps owning the new one.
        if (::fchown(fd_, ownership.user, ownership.group) != 0 && ::geteuid() == 0)
            fail();
        // After fchown, which clears the set-id bits.
        if (::fchmod(fd_, ownership.mode) != 0)
            fail();
    }

    void write(std::string_view bytes)
    {
        if (writeWhole(fd_, bytes))
            fail();
    }

    void flushAndClose()
    {
        const int fd = fd_;
        fd_ = -1;
        const bool flushed = ::fsync(fd) == 0;
        if (::close(fd) != 0 || !flushed)
            fail();
    }

    void renameOver(const std::filesystem::path& file)
    {
        if (::rename(path_.c_str(), file.c_str()) != 0)
            fail();
        renamed_ = true;
    }

private:
    [[noreturn]] void fail() const { throw WriteError(errorName_); }

    std::string errorName_;
    std::filesystem::path path_;
    int fd_ = -1;
    bool renamed_ = false;
};

// Makes the rename itself durable; the file is already whole either way.
void flushFolder(const std::filesystem::path& file)
{
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

void replaceFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                           const std::optional<FileOwnership>& keep, std::string_view errorName)
{
    TemporaryFile temporary(file, errorName);
    if (keep)
        temporary.takeOwnership(*keep);
    temporary.write(bytes);
    temporary.flushAndClose();
    temporary.renameOver(file);
    flushFolder(file);
}

} // namespace platform
