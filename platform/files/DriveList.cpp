/*
 * Builds the lines of a drive list from the drive table, the host's mounts and its device marks.
 * Each link target is resolved and placed on the mount that holds it; the mount's file system type
 * gives a first kind, which removable marks may then change. The kind finally decides whether the
 * text carries a network source, a label or the letter alone.
 */
#include "platform/files/DriveList.h"

#include "platform/base/NameFolding.h"
#include "platform/files/PathPrefix.h"

#include <array>
#include <system_error>

namespace platform {

namespace {
constexpr std::array<std::string_view, 22> networkFileSystems = {
    "nfs",         "nfs4",      "cifs",  "smb",         "smb3",           "smbfs",      "ncpfs",      "afs",
    "ceph",        "glusterfs", "9p",    "coda",        "lustre",         "sshfs",      "fuse.sshfs", "fuse.glusterfs",
    "fuse.rclone", "fuse.s3fs", "davfs", "fuse.davfs2", "fuse.curlftpfs", "fuse.cephfs"};

bool isUnderMedia(const std::filesystem::path& path)
{
    return prefixLength("/media", path) || prefixLength("/run/media", path);
}

// Links resolved as far as the path exists, so a drive without its medium is
// still placed on the mount that would hold it.
std::filesystem::path resolvedTarget(const std::filesystem::path& target)
{
    std::error_code error;
    auto resolved = std::filesystem::weakly_canonical(target, error);
    return error ? target.lexically_normal() : resolved;
}

// A missing label and an empty one read the same.
std::string volumeText(const std::optional<std::string>& label)
{
    if (!label || label->empty())
        return "[ - no volume label - ]";
    return "[" + lowerCaseText(*label) + "]";
}
} // namespace

DriveKind driveKindOfFileSystem(std::string_view fileSystemType)
{
    if (fileSystemType == "tmpfs" || fileSystemType == "ramfs")
        return DriveKind::RamDisk;
    if (fileSystemType == "iso9660" || fileSystemType == "udf")
        return DriveKind::CdRom;
    for (const auto network : networkFileSystems) {
        if (fileSystemType == network)
            return DriveKind::Network;
    }
    // Any type not named above counts as a fixed disk, including ones this code has never heard
    // of.
    return DriveKind::Fixed;
}

DriveEntry describeDrive(char letter, const std::filesystem::path& target, const std::vector<MountEntry>& mounts,
                         const DeviceInfo& devices)
{
    std::error_code error;
    const bool hasMedium = std::filesystem::is_directory(target, error);
    const auto resolved = resolvedTarget(target);
    const auto mount = mountHolding(mounts, resolved);

    DriveEntry entry{letter, mount ? driveKindOfFileSystem(mount->fileSystemType) : DriveKind::Fixed, {}};
    // The paths are tested first, so the device is asked only when neither the target nor its
    // mount point lies under the media folders.
    const bool removable =
        isUnderMedia(resolved) || (mount && (isUnderMedia(mount->mountPoint) || devices.isRemovable(*mount)));
    // Only a fixed drive can turn removable: an iso9660 disc mounted under /media stays a CD-ROM
    // and keeps its label text.
    if (entry.kind == DriveKind::Fixed && removable)
        entry.kind = DriveKind::Removable;

    const std::string head = lowerCaseText(std::string{letter, ':'});
    switch (entry.kind) {
    case DriveKind::Removable: entry.text = head; break;
    // The mount is present here, since without one the kind starts as fixed and can only become
    // removable.
    case DriveKind::Network: entry.text = head + " " + lowerCaseText(mount->source); break;
    // The label is asked for only when the target folder exists. A dangling link would otherwise
    // show the label of whichever file system holds the path around it.
    default: entry.text = head + " " + volumeText(hasMedium && mount ? devices.label(*mount) : std::nullopt); break;
    }
    return entry;
}

std::vector<DriveEntry> listDrives(const DriveTable& drives, const MountTable& mounts, const DeviceInfo& devices)
{
    // Read once, so all drives are judged against the same mounts.
    const auto table = mounts.mounts();
    std::vector<DriveEntry> entries;
    for (const char letter : drives.letters()) {
        // The link is read again after the letters were gathered and may have gone meanwhile; such
        // a drive is left out.
        if (const auto target = drives.target(letter))
            entries.push_back(describeDrive(letter, *target, table, devices));
    }
    return entries;
}

} // namespace platform
