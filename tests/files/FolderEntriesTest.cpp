/*
 * Opens host folders through descriptors and checks what is learnt about their entries. The first
 * test reads one folder and asks for the type of each entry twice, once with the type the read
 * gave and once with DT_UNKNOWN, and both maps must agree with the expected one. The second opens
 * folders by a name relative to a parent's descriptor and compares their identities.
 */
#include "platform/files/FolderEntries.h"

#include "tests/files/DriveFixture.h"

#include <map>

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace files_test {
namespace {

using platform::EntryType;
using platform::OpenFolder;

class FolderEntriesTest : public DriveFixture {
protected:
    std::filesystem::path folder() const { return driveC() / "Mix"; }
};

// A file system that leaves d_type unknown (some network and older ones) must see what the others see: the type
// is asked for DT_UNKNOWN directly, since no such file system can be mounted here.
TEST_F(FolderEntriesTest, ATypeTheReadLeavesUnknownIsLookedUpAsTheReadWouldGiveIt)
{
    makeFile(folder() / "file.bmp");
    makeFolder(folder() / "folder");
    makeFile(driveC() / "target.bmp");
    std::filesystem::create_symlink(driveC() / "target.bmp", folder() / "to_file");
    std::filesystem::create_symlink(folder() / "folder", folder() / "to_folder");
    std::filesystem::create_symlink(folder() / "gone", folder() / "dangling");
    // A link to its own name never resolves, so like the dangling one it has no target to take a
    // type from.
    std::filesystem::create_symlink("loop", folder() / "loop");
    ASSERT_EQ(::mkfifo((folder() / "pipe").c_str(), 0600), 0);
    makeFile(folder() / ".hidden");
    // The .hidden file is absent here, as are "." and "..", so forEachEntry must not hand them
    // over.
    const std::map<std::string, EntryType> expected = {
        {"file.bmp", EntryType::File},    {"folder", EntryType::Folder},  {"to_file", EntryType::File},
        {"to_folder", EntryType::Folder}, {"dangling", EntryType::Other}, {"loop", EntryType::Other},
        {"pipe", EntryType::Other},
    };

    auto open = OpenFolder::open(AT_FDCWD, folder().c_str());
    ASSERT_TRUE(open);
    std::map<std::string, EntryType> read, unknown;
    open->forEachEntry([&](const char* name, unsigned char type) {
        read[name] = platform::entryType(open->descriptor(), name, type);
        unknown[name] = platform::entryType(open->descriptor(), name, DT_UNKNOWN);
    });
    EXPECT_EQ(read, expected);
    EXPECT_EQ(unknown, expected);
}

TEST_F(FolderEntriesTest, AFolderOpensRelativeToItsParentAndIsKnownByWhatItIsNotByItsPath)
{
    makeFolder(folder() / "sub");
    // The target is relative and resolves from the folder that holds the link, so both names lead
    // to the same folder.
    std::filesystem::create_symlink("sub", folder() / "link");
    makeFile(folder() / "file.bmp");
    auto parent = OpenFolder::open(AT_FDCWD, folder().c_str());
    ASSERT_TRUE(parent);
    auto sub = OpenFolder::open(parent->descriptor(), "sub");
    auto link = OpenFolder::open(parent->descriptor(), "link");
    ASSERT_TRUE(sub && link);
    EXPECT_EQ(sub->identity(), link->identity());
    EXPECT_NE(sub->identity(), parent->identity());
    EXPECT_EQ(platform::folderIdentity(parent->descriptor(), "link"), sub->identity());

    // A plain file and a missing name must both give an empty result instead of an error raised.
    for (const char* notAFolder : {"file.bmp", "missing"}) {
        EXPECT_FALSE(OpenFolder::open(parent->descriptor(), notAFolder)) << notAFolder;
        EXPECT_FALSE(platform::folderIdentity(parent->descriptor(), notAFolder)) << notAFolder;
    }
}

} // namespace
} // namespace files_test
