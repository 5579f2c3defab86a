#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The host's mounted file systems, as far as the drive list needs them.
namespace platform {

struct MountEntry {
    std::string mountPoint;     // "/", "/media/usb"
    std::string fileSystemType; // "ext4", "nfs4", "fuse.sshfs"
    std::string source;         // "/dev/sda1", "server:/export"
    std::string device;         // "8:1" (major:minor), empty when unknown
};

class MountTable {
public:
    virtual ~MountTable() = default;
    // In mount order: a later mount on the same point hides an earlier one.
    virtual std::vector<MountEntry> mounts() const = 0;
};

// Reads a file in the format of /proc/self/mountinfo at each call.
class MountInfoFile : public MountTable {
public:
    explicit MountInfoFile(std::filesystem::path file = "/proc/self/mountinfo");
    std::vector<MountEntry> mounts() const override;

private:
    std::filesystem::path file_;
};

// The lines of a mountinfo text; lines that do not parse are left out.
std::vector<MountEntry> parseMountInfo(std::string_view text);

// The mount holding a host path (absolute, links resolved): the longest mount
// point at or above it, the last one mounted there winning.
std::optional<MountEntry> mountHolding(const std::vector<MountEntry>& mounts, const std::filesystem::path& hostPath);

} // namespace platform
