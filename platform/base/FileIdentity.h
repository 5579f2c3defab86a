#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace platform {

// What tells a file's content apart without reading it: the same device, inode, size and modification time (to
// the nanosecond) mean the same content, as far as anything short of reading can tell.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;

    bool operator==(const FileIdentity&) const = default;
};

// The identity of an open file; nothing when fstat fails.
std::optional<FileIdentity> identityOfDescriptor(int descriptor);
// The identity of what the path names now (links followed); nothing when it is gone or cannot be seen.
std::optional<FileIdentity> identityOfPath(const std::filesystem::path& path);

} // namespace platform
