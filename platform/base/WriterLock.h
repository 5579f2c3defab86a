#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

// Keeps every other writer of one file away, in any process, while it lives: an exclusive flock on a hidden
// lock file beside it (".VAZOVOZ.INI.lock"), removed before release so nothing stays. Readers never wait.
// A process holds one lock of a file at a time (a second would wait for the first).
class WriterLock {
public:
    // Waits until no other writer holds the lock. Throws WriteError(errorName) when the lock file cannot be made.
    WriterLock(const std::filesystem::path& file, std::string_view errorName);
    ~WriterLock();
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;

private:
    std::filesystem::path lockFile_;
    int fd_ = -1;
};

} // namespace platform
