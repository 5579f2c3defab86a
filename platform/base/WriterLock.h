#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

// Keeps every other writer of one file away, in this process or another,
// while it lives: an exclusive flock on a hidden lock file beside the file
// (".VAZOVOZ.INI.lock" for "VAZOVOZ.INI"), made when the lock is taken and
// removed before it is let go, so nothing stays behind. Readers do not take
// it and never wait. One process holds one lock of a file at a time (a second
// one would wait for the first).
class WriterLock {
public:
    // Waits until no other writer holds the lock. Throws WriteError(errorName)
    // when the lock file cannot be made.
    WriterLock(const std::filesystem::path& file, std::string_view errorName);
    ~WriterLock();
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;

private:
    std::filesystem::path lockFile_;
    int fd_ = -1;
};

} // namespace platform
