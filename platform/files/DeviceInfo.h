#pragma once

#include "platform/files/MountTable.h"

#include <filesystem>
#include <optional>
#include <string>

// What the drive list asks of the host about the device behind a mount.
namespace platform {

class DeviceInfo {
public:
    virtual ~DeviceInfo() = default;
    // The file system's label, as the host reports it; nothing without one.
    virtual std::optional<std::string> label(const MountEntry& mount) const = 0;
    virtual bool isRemovable(const MountEntry& mount) const = 0;
};

// Labels from the links of /dev/disk/by-label, removable marks from
// /sys/dev/block/MAJOR:MINOR/removable (a partition asks its disk).
class HostDeviceInfo : public DeviceInfo {
public:
    explicit HostDeviceInfo(std::filesystem::path labelFolder = "/dev/disk/by-label",
                            std::filesystem::path blockDeviceFolder = "/sys/dev/block");
    std::optional<std::string> label(const MountEntry& mount) const override;
    bool isRemovable(const MountEntry& mount) const override;

private:
    std::filesystem::path labelFolder_;
    std::filesystem::path blockDeviceFolder_;
};

// A by-label link name with udev's \xHH escapes undone ("My\x20Photos").
std::string unescapeLabel(std::string_view linkName);

} // namespace platform
