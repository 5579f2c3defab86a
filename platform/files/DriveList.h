#pragma once

#include "platform/files/DeviceInfo.h"
#include "platform/files/DriveTable.h"
#include "platform/files/MountTable.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// A drive list's data: the drives present, a to z, each with its kind (from the file system that holds the
// link's target) and text ("a:", "c: [system]", "c: [ - no volume label - ]", "n: //server/share").
namespace platform {

enum class DriveKind { Removable, Fixed, Network, CdRom, RamDisk };

struct DriveEntry {
    char letter = 'C'; // upper case
    DriveKind kind = DriveKind::Fixed;
    std::string text;
};

// The kind of a file system type, before removable marks are looked at.
DriveKind driveKindOfFileSystem(std::string_view fileSystemType);

// One drive's entry from its link target and the host's mounts and devices.
DriveEntry describeDrive(char letter, const std::filesystem::path& target, const std::vector<MountEntry>& mounts,
                         const DeviceInfo& devices);

// Every drive of the table, in letter order.
std::vector<DriveEntry> listDrives(const DriveTable& drives, const MountTable& mounts, const DeviceInfo& devices);

} // namespace platform
