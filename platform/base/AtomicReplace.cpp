#include "platform/base/AtomicReplace.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/Errors.h"
#include "platform/base/FileFolder.h"
#include "platform/base/WholeWrite.h"

namespace platform {

namespace {

// A temporary file's name: the file's own after a dot (which keeps it out of
// folder listings while it exists), a dot and eight hexadecimal digits.
constexpr std::size_t temporarySuffixDigits = 8;

std::string temporaryPrefix(const std::filesystem::path& file) { return "." + file.filename().string() + "."; }

bool isTemporaryName(std::string_view name, std::string_view prefix)
{
    if (name.size() != prefix.size() + temporarySuffixDigits || !name.starts_with(prefix))
        return false;
    return name.substr(prefix.size()).find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// Removed again unless it has been renamed into place.
class TemporaryFile {
public:
    TemporaryFile(const std::filesystem::path& beside, std::string_view errorName) : errorName_(errorName)
    {
        std::random_device entropy;
        const std::filesystem::path folder = folderOf(beside);
        for (int attempt = 0; attempt < 16 && fd_ < 0; ++attempt) {
            char digits[16];
            std::snprintf(digits, sizeof digits, "%08x", entropy());
            path_ = folder / (temporaryPrefix(beside) + digits);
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
    const int fd = ::open(folderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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

void removeLeftoverTemporaries(const std::filesystem::path& file)
{
    const std::string prefix = temporaryPrefix(file);
    std::error_code error;
    for (std::filesystem::directory_iterator it(folderOf(file), error), end; !error && it != end; it.increment(error)) {
        const std::filesystem::path& entry = it->path();
        if (isTemporaryName(entry.filename().string(), prefix) && it->is_regular_file(error))
            ::unlink(entry.c_str());
    }
}

} // namespace platform
