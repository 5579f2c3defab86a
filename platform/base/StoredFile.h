#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <sys/types.h>

namespace platform {

// Who a file belongs to and its permission bits, to be kept when it is replaced.
struct FileOwnership {
    mode_t mode = 0;
    uid_t user = 0;
    gid_t group = 0;
};

struct StoredFile {
    enum class Status {
        Read,       // bytes holds the whole file
        Missing,    // nothing by that name (a dangling link included)
        Unreadable, // exists, but is no regular file or cannot be read
        TooLarge,   // bytes holds the first `limit` bytes only
    };
    Status status = Status::Missing;
    std::string bytes;
    FileOwnership ownership;
};

// Reads a regular file whole, at most `limit` bytes. Never blocks on a pipe or
// a device that happens to carry the name.
StoredFile readStoredFile(const std::filesystem::path& file, std::size_t limit);

} // namespace platform
