/*
 * Checks how drives get their kind and display text from the mount that holds each target, from
 * device labels and from removable marks. Hand-made mounts and devices stand in for the host, so
 * network shares, discs and sticks can be tested without having them. Further tests parse mount
 * table text, read the running machine's own table, and point the real device lookup at a small
 * copy of the folders it reads.
 */
#include "platform/files/DriveList.h"

#include "tests/support/TempFolder.h"

#include <map>

#include <gtest/gtest.h>

namespace files_test {
namespace {

using platform::DriveKind;
using platform::MountEntry;

// Returns a fixed list in the order given, which matters because a later mount on the same point
// covers an earlier one.
class HandMadeMounts : public platform::MountTable {
public:
    explicit HandMadeMounts(std::vector<MountEntry> mounts) : mounts_(std::move(mounts)) {}
    std::vector<MountEntry> mounts() const override { return mounts_; }

private:
    std::vector<MountEntry> mounts_;
};

// Answers by the mount's device number, such as 8:2. A device missing from labels has no label,
// and one missing from removable is not removable, so an untouched object knows nothing.
class HandMadeDevices : public platform::DeviceInfo {
public:
    std::map<std::string, std::string> labels; // by device number
    std::vector<std::string> removable;

    std::optional<std::string> label(const MountEntry& mount) const override
    {
        const auto found = labels.find(mount.device);
        if (found == labels.end())
            return std::nullopt;
        return found->second;
    }
    bool isRemovable(const MountEntry& mount) const override
    {
        return std::find(removable.begin(), removable.end(), mount.device) != removable.end();
    }
};

// The mount point is a single letter that serves both as the folder's name and as the drive's
// letter; text is the full expected display text.
struct DriveCase {
    std::string mountPoint;
    std::string type;
    std::string source;
    std::string device;
    DriveKind kind;
    std::string text;
};

TEST(DriveListTest, KindsAndTextsFromTheMountHoldingEachTarget)
{
    testing_support::TempFolder folder;
    const auto root = folder.path();
    // One folder per drive, each given a mount of its own below.
    const DriveCase cases[] = {
        {"a", "vfat", "/dev/sdb1", "8:17", DriveKind::Removable, "a:"},
        {"c", "ext4", "/dev/sda2", "8:2", DriveKind::Fixed, "c: [systém]"},
        {"d", "ext4", "/dev/sda3", "8:3", DriveKind::Fixed, "d: [ - no volume label - ]"},
        {"f", "btrfs", "/dev/sda4", "8:4", DriveKind::Fixed, "f: [fotografie1]"},
        {"g", "iso9660", "/dev/sr0", "11:0", DriveKind::CdRom, "g: [cd_2024]"},
        {"m", "udf", "/dev/sr1", "11:1", DriveKind::CdRom, "m: [ - no volume label - ]"},
        {"n", "nfs4", "Server:/Export/Pics", "0:50", DriveKind::Network, "n: server:/export/pics"},
        {"s", "cifs", "//NAS/Obrázky", "0:51", DriveKind::Network, "s: //nas/obrázky"},
        {"u", "fuse.sshfs", "pavel@host:/srv", "0:52", DriveKind::Network, "u: pavel@host:/srv"},
        {"r", "tmpfs", "tmpfs", "0:30", DriveKind::RamDisk, "r: [ - no volume label - ]"},
        {"t", "ramfs", "ramfs", "0:31", DriveKind::RamDisk, "t: [ - no volume label - ]"},
    };
    // The host's root mount holds each folder too, so a drive gets its expected kind only if the
    // longer mount point added below is preferred.
    std::vector<MountEntry> mounts{{"/", "ext4", "/dev/sda1", "8:1"}};
    std::filesystem::create_directories(root / "table");
    for (const auto& c : cases) {
        std::filesystem::create_directories(root / c.mountPoint);
        std::filesystem::create_directory_symlink(root / c.mountPoint, root / "table" / (c.mountPoint + ":"));
        mounts.push_back({(root / c.mountPoint).string(), c.type, c.source, c.device});
    }
    HandMadeDevices devices;
    // Device 8:17 has the label STICK, yet the expected text is just a:, so this shows that a
    // removable drive's label is not displayed.
    devices.labels = {{"8:2", "SYSTÉM"}, {"8:4", "FOTOGRAFIE1"}, {"11:0", "CD_2024"}, {"8:17", "STICK"}};
    devices.removable = {"8:17"};

    const auto drives = platform::listDrives(platform::DriveTable(root / "table"), HandMadeMounts(mounts), devices);
    ASSERT_EQ(drives.size(), std::size(cases));
    // The table lists a to z, whatever order the cases were made in.
    std::vector<DriveCase> sorted(std::begin(cases), std::end(cases));
    // The cases put u before r and t, while the drives come back by letter, so both sides are
    // lined up before they are compared by index.
    std::sort(sorted.begin(), sorted.end(), [](const auto& l, const auto& r) { return l.mountPoint < r.mountPoint; });
    for (std::size_t i = 0; i < drives.size(); ++i) {
        // Turns the small letter into a capital one: for c, 99 - 97 + 65 = 67, which is C.
        EXPECT_EQ(drives[i].letter, sorted[i].mountPoint[0] - 'a' + 'A');
        EXPECT_EQ(drives[i].kind, sorted[i].kind) << sorted[i].text;
        EXPECT_EQ(drives[i].text, sorted[i].text);
    }
}

TEST(DriveListTest, MountsUnderMediaAndUnpluggedSticksAreRemovable)
{
    // Without labels or removable marks, a removable result below can come only from the path.
    const HandMadeDevices devices;
    const std::vector<MountEntry> mounts{{"/", "ext4", "/dev/sda1", "8:1"},
                                         {"/run/media/pavel/KLIC", "exfat", "/dev/sdc1", "8:33"}};
    // The target is a folder inside the stick, so the mount is found from a deeper path than its
    // own mount point.
    const auto stick = platform::describeDrive('B', "/run/media/pavel/KLIC/fotky", mounts, devices);
    EXPECT_EQ(stick.kind, DriveKind::Removable);
    EXPECT_EQ(stick.text, "b:");
    // Nothing mounted there now: still a removable drive, without a medium.
    const auto unplugged = platform::describeDrive('A', "/media/floppy-that-is-not-there", mounts, devices);
    EXPECT_EQ(unplugged.kind, DriveKind::Removable);
    // A folder beside /media is no removable drive.
    const auto beside = platform::describeDrive('C', "/mediathek-that-is-not-there", mounts, devices);
    EXPECT_EQ(beside.kind, DriveKind::Fixed);
}

TEST(DriveListTest, TheLastMountOnAPointAndTheLongestPointWin)
{
    const std::vector<MountEntry> mounts{{"/", "ext4", "/dev/sda1", "8:1"},
                                         {"/srv", "ext4", "/dev/sda5", "8:5"},
                                         {"/srv", "tmpfs", "tmpfs", "0:40"},
                                         {"/srv/data", "nfs", "nas:/data", "0:41"}};
    // The second mount on /srv hides the first, so tmpfs is found and not ext4. For /srv/data/y
    // the longer point wins, and /srvx belongs to the root mount because /srv is not one of its
    // parent folders.
    EXPECT_EQ(platform::mountHolding(mounts, "/srv/x")->fileSystemType, "tmpfs");
    EXPECT_EQ(platform::mountHolding(mounts, "/srv/data/y")->fileSystemType, "nfs");
    EXPECT_EQ(platform::mountHolding(mounts, "/srvx")->fileSystemType, "ext4");
    // With an empty list there is nothing to return, not even for the root.
    EXPECT_FALSE(platform::mountHolding({}, "/"));
}

TEST(MountInfoTest, ParsesLinesWithOptionalFieldsAndEscapes)
{
    // The number of optional fields before the lone hyphen varies: one, two and none in the valid
    // lines. The file system type must therefore be found from the hyphen and not by a fixed
    // position. Escapes are octal: 040 is 32, a space, and 134 is 92, a backslash. The last three
    // lines lack a usable structure and are skipped, which leaves three mounts.
    const std::string text = "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
                             "35 22 0:31 / /media/My\\040Photos rw shared:5 master:2 - vfat /dev/sdb1 rw\n"
                             "36 22 0:32 / /mnt/nas rw - cifs //nas/a\\134b rw\n"
                             "garbage line\n"
                             "37 22 0:33 / /broken rw no-separator-here\n"
                             "\n";
    const auto mounts = platform::parseMountInfo(text);
    ASSERT_EQ(mounts.size(), 3u);
    EXPECT_EQ(mounts[0].mountPoint, "/");
    EXPECT_EQ(mounts[0].device, "8:1");
    EXPECT_EQ(mounts[1].mountPoint, "/media/My Photos");
    EXPECT_EQ(mounts[1].fileSystemType, "vfat");
    EXPECT_EQ(mounts[1].source, "/dev/sdb1");
    EXPECT_EQ(mounts[2].source, "//nas/a\\b");
}

TEST(MountInfoTest, ReadsThisMachinesTable)
{
    // Uses the host's real mounts, so the checks are limited to what holds on any Linux machine: a
    // root mount with a type.
    const auto mounts = platform::MountInfoFile().mounts();
    ASSERT_FALSE(mounts.empty());
    const auto root = platform::mountHolding(mounts, "/");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->mountPoint, "/");
    EXPECT_FALSE(root->fileSystemType.empty());
    // Every drive of a table pointing at real places gets a text.
    testing_support::TempFolder folder;
    std::filesystem::create_directory_symlink("/", folder.path() / "z:");
    const auto drives = platform::listDrives(platform::DriveTable(folder.path()), platform::MountInfoFile(),
                                             platform::HostDeviceInfo());
    ASSERT_EQ(drives.size(), 1u);
    // What follows the letter depends on the machine's disk and label, so just the start is
    // compared.
    EXPECT_EQ(drives[0].text.substr(0, 2), "z:");
}

TEST(HostDeviceInfoTest, LabelsFromLabelLinksAndRemovableMarks)
{
    testing_support::TempFolder folder;
    const auto devices = folder.path() / "dev";
    std::filesystem::create_directories(devices / "by-label");
    folder.write("dev/sda1", "");
    folder.write("dev/sdb1", "");
    // The link's name holds the four characters \x20 literally, as udev writes a space, and its
    // target leads to the device file that the label belongs to.
    std::filesystem::create_symlink("../sda1", devices / "by-label" / "Moje\\x20Fotky");
    folder.write("sys/8:16/removable", "1\n");
    folder.write("sys/8:0/removable", "0\n");
    // A partition's entry is a link into its disk's folder.
    std::filesystem::create_directories(folder.path() / "sys" / "8:16" / "sdb1");
    // The partition's folder has no removable file of its own. For 8:17 the answer has to come
    // from the folder above the link's target, that of disk 8:16, which holds 1.
    std::filesystem::create_directory_symlink("8:16/sdb1", folder.path() / "sys" / "8:17");

    const platform::HostDeviceInfo info(devices / "by-label", folder.path() / "sys");
    // The mount's source and the link's target are different spellings of the same device, so they
    // match only after the link is followed.
    EXPECT_EQ(info.label({"/", "ext4", (devices / "sda1").string(), "8:1"}), "Moje Fotky");
    EXPECT_FALSE(info.label({"/", "ext4", (devices / "sdb1").string(), "8:2"}));
    EXPECT_FALSE(info.label({"/x", "tmpfs", "tmpfs", "0:3"}));
    EXPECT_TRUE(info.isRemovable({"/m", "vfat", "/dev/sdb", "8:16"}));
    EXPECT_TRUE(info.isRemovable({"/m", "vfat", "/dev/sdb1", "8:17"}));
    EXPECT_FALSE(info.isRemovable({"/", "ext4", "/dev/sda", "8:0"}));
    // A device number without an entry counts as not removable and raises no error.
    EXPECT_FALSE(info.isRemovable({"/", "tmpfs", "tmpfs", "bogus"}));
}

TEST(HostDeviceInfoTest, UnescapesLabelLinkNames)
{
    // Two hexadecimal digits after \x form one character: 20 is 32, a space, and 2f is 47, a
    // slash, which a file name could not hold unescaped.
    EXPECT_EQ(platform::unescapeLabel("My\\x20Photos"), "My Photos");
    EXPECT_EQ(platform::unescapeLabel("a\\x2fb"), "a/b");
    // An escape with wrong digits, or with just one digit before the end, stays as it is and is
    // not dropped.
    EXPECT_EQ(platform::unescapeLabel("bad\\xZZ"), "bad\\xZZ");
    EXPECT_EQ(platform::unescapeLabel("end\\x2"), "end\\x2");
}

} // namespace
} // namespace files_test
