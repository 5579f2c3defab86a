/*
 * Runs the file listing against real folders on a C: drive that the fixture fills with pictures, a
 * gif and one .INI file. Most tests build a FileListing on the fixture's system, feed it a path
 * text and compare its folder, mask and names with the expected ones. Path texts also move the
 * current folder, of the system and of later relative paths, so tests that depend on a starting
 * folder set it first. The last tests call listMatchingFiles directly to check sorting, file kinds
 * and folders that can't be read.
 */
#include "platform/files/FileListing.h"

#include "tests/files/DriveFixture.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include <gtest/gtest.h>

namespace files_test {
namespace {

using platform::FileListing;
using Names = std::vector<std::string>;

// Made anew by gtest for each test, so files that one test adds or removes are put in place again
// by the constructor for the next.
class FileListingTest : public DriveFixture {
protected:
    FileListingTest()
    {
        // Created out of name order, so a sorted listing can't simply mirror the order of
        // creation.
        makeFile(driveC() / "WINDOWS" / "c.bmp");
        makeFile(driveC() / "WINDOWS" / "a.bmp");
        makeFile(driveC() / "WINDOWS" / "b.bmp");
        // Fails the *.BMP mask, yet a path text can name it outright; one of the cases below does.
        makeFile(driveC() / "WINDOWS" / "VAZOVOZ.INI");
        makeFile(driveC() / "Obrazky" / "Léto.BMP");
        makeFile(driveC() / "Obrazky" / "zima.bmp");
        makeFile(driveC() / "Obrazky" / "jaro.gif");
        makeFile(driveC() / "root.bmp");
    }
};

TEST_F(FileListingTest, FilesMadeInAnyOrderListSorted)
{
    FileListing listing(system(), "*.BMP");
    listing.applyPathText("C:\\WINDOWS");
    EXPECT_EQ(listing.names(), (Names{"a.bmp", "b.bmp", "c.bmp"}));
    EXPECT_EQ(listing.count(), 3u);
    EXPECT_EQ(listing.name(2), "c.bmp");
}

// The text to apply, then the folder, mask and names the listing must show afterwards.
struct ApplyCase {
    std::string text;
    std::string folderText;
    std::string mask;
    Names names;
};

TEST_F(FileListingTest, AppliesPathTexts)
{
    // A last name with a wildcard becomes the mask exactly as typed. A last name that is an
    // existing file only selects its folder: "c:\\windows\\A.BMP" enters WINDOWS, keeps *.BMP and
    // lists all three pictures. Folder texts come back in the spelling used on disk, whatever case
    // was typed.
    const ApplyCase cases[] = {
        {"C:\\", "C:\\", "*.BMP", {"root.bmp"}},
        {"c:\\windows\\", "C:\\WINDOWS", "*.BMP", {"a.bmp", "b.bmp", "c.bmp"}},
        {"c:\\WiNdOwS", "C:\\WINDOWS", "*.BMP", {"a.bmp", "b.bmp", "c.bmp"}},
        {"c:obrazky", "C:\\Obrazky", "*.BMP", {"Léto.BMP", "zima.bmp"}},
        {"c:\\obrazky\\*.gif", "C:\\Obrazky", "*.gif", {"jaro.gif"}},
        {"c:\\obrazky\\*.GIF;*.bmp", "C:\\Obrazky", "*.GIF;*.bmp", {"jaro.gif", "Léto.BMP", "zima.bmp"}},
        {"c:\\obrazky\\?ima.*", "C:\\Obrazky", "?ima.*", {"zima.bmp"}},
        {"c:*.ini", "C:\\", "*.ini", {}},
        {"c:\\windows\\A.BMP", "C:\\WINDOWS", "*.BMP", {"a.bmp", "b.bmp", "c.bmp"}},
        {"c:\\windows\\vazovoz.ini", "C:\\WINDOWS", "*.BMP", {"a.bmp", "b.bmp", "c.bmp"}},
    };
    for (const auto& c : cases) {
        // An earlier case has entered its folder, and "c:obrazky" and "c:*.ini" are relative to
        // the current one. Without this step "c:obrazky" would be looked up inside WINDOWS, where
        // the case before it ended. It comes before the restart so that the system starts from the
        // root.
        std::filesystem::current_path(driveC());
        FileListing listing(restartSystem(), "*.BMP");
        listing.applyPathText(c.text);
        EXPECT_EQ(listing.folderText(), c.folderText) << c.text;
        EXPECT_EQ(listing.mask(), c.mask) << c.text;
        EXPECT_EQ(listing.names(), c.names) << c.text;
        EXPECT_EQ(system().currentFolder().text(), c.folderText) << "the folder is entered: " << c.text;
    }
}

TEST_F(FileListingTest, FailuresChangeNothing)
{
    // A separator at the end demands a folder, so "a.bmp\\" fails although the same text without
    // it is accepted. An unknown drive fails even when only a mask follows it.
    const std::pair<std::string, std::string> cases[] = {
        {"c:\\missing", "Invalid filename"},
        {"c:\\missing\\*.bmp", "Invalid filename"},
        {"c:\\windows\\a.bmp\\", "Invalid filename"},
        {"q:\\", "Invalid drive"},
        {"q:*.bmp", "Invalid drive"},
        {"e:\\", "I/O error 21"},
    };
    auto& dos = system();
    FileListing listing(dos, "*.BMP");
    // Gives the listing a good state, the one each failure below has to leave untouched.
    listing.applyPathText("c:\\windows");
    for (const auto& entry : cases) {
        const std::string& text = entry.first;
        const std::string& message = entry.second;
        // errorOf hands back the message of the error raised by the call. The cases share one
        // listing, so damage done by one failure would show in the later ones too.
        EXPECT_EQ(errorOf([&] { listing.applyPathText(text); }), message) << text;
        EXPECT_EQ(listing.folderText(), "C:\\WINDOWS") << text;
        EXPECT_EQ(listing.mask(), "*.BMP") << text;
        EXPECT_EQ(listing.count(), 3u) << text;
        EXPECT_EQ(dos.currentFolder().text(), "C:\\WINDOWS") << text;
    }
}

TEST_F(FileListingTest, EmptyTextKeepsTheStartFolder)
{
    // Set before system() is asked for, because the folder expected below is the process's own
    // current one.
    std::filesystem::current_path(driveC() / "Obrazky");
    FileListing listing(system(), "*.BMP");
    listing.applyPathText("");
    EXPECT_EQ(listing.folderText(), "C:\\Obrazky");
    EXPECT_EQ(listing.names(), (Names{"Léto.BMP", "zima.bmp"}));
}

TEST_F(FileListingTest, ListingIsMadeOnceWhenTheFolderIsSet)
{
    FileListing listing(system(), "*.BMP");
    listing.applyPathText("c:\\windows");
    // One file comes and one goes behind the listing's back. The names must still be those read
    // when the path was applied, a.bmp included.
    makeFile(driveC() / "WINDOWS" / "d.bmp");
    std::filesystem::remove(driveC() / "WINDOWS" / "a.bmp");
    EXPECT_EQ(listing.names(), (Names{"a.bmp", "b.bmp", "c.bmp"}));
    // Setting the folder reads it again even though it is the same one, which is how a caller
    // refreshes the list.
    listing.setFolder(system().resolveFolder("c:\\windows"));
    EXPECT_EQ(listing.names(), (Names{"b.bmp", "c.bmp", "d.bmp"}));
}

TEST_F(FileListingTest, SettingTheMaskListsAgain)
{
    FileListing listing(system(), "*.bmp");
    listing.applyPathText("c:\\obrazky");
    // The mask alone is changed; the listing has to read the folder again by itself, without
    // another setFolder.
    listing.setMask("*.gif");
    EXPECT_EQ(listing.names(), Names{"jaro.gif"});
    listing.setMask("*.*");
    EXPECT_EQ(listing.names(), (Names{"jaro.gif", "Léto.BMP", "zima.bmp"}));
}

TEST_F(FileListingTest, OnlyOrdinaryFilesAreListed)
{
    const auto folder = driveC() / "Mixed";
    makeFile(folder / "plain.bmp");
    // The name fits *.bmp, so it is the listing and not the mask that must leave out names
    // starting with a dot.
    makeFile(folder / ".hidden.bmp");
    makeFolder(folder / "folder.bmp");
    makeFile(driveC() / "target.bmp");
    // A link counts as what it points to: this one leads to a regular file and is listed under the
    // link's own name, while the next leads nowhere and is dropped.
    std::filesystem::create_symlink(driveC() / "target.bmp", folder / "linked.bmp");
    std::filesystem::create_symlink(folder / "gone", folder / "dangling.bmp");
    ASSERT_EQ(::mkfifo((folder / "pipe.bmp").c_str(), 0600), 0);
    // A socket gets its entry in the folder only when it is bound to a path, hence the steps down
    // to bind.
    const int socketHandle = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(socketHandle, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = (folder / "socket.bmp").string();
    // sun_path is a short fixed array. The size must be strictly less, to leave room for the
    // closing NUL that the copy below takes along with its + 1.
    ASSERT_LT(socketPath.size(), sizeof(address.sun_path));
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    ASSERT_EQ(::bind(socketHandle, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);

    EXPECT_EQ(platform::listMatchingFiles(folder, platform::FileMask("*.bmp")), (Names{"linked.bmp", "plain.bmp"}));
    ::close(socketHandle);
}

TEST_F(FileListingTest, NamesWithSpacesAndAccentsSortWithoutRegardToCase)
{
    const auto folder = driveC() / "Mix";
    for (const char* name : {"Zebra.bmp", "čáp.bmp", "Cesta.bmp", "DUHA.bmp", "a b.bmp", "Ábel.bmp", "b.bmp"})
        makeFile(folder / name);
    // Accented letters sort beside their plain ones. "a b" comes before "Ábel" because the space
    // precedes b, and "čáp" before "Cesta" because a precedes e.
    EXPECT_EQ(platform::listMatchingFiles(folder, platform::FileMask("*.bmp")),
              (Names{"a b.bmp", "Ábel.bmp", "b.bmp", "čáp.bmp", "Cesta.bmp", "DUHA.bmp", "Zebra.bmp"}));
}

TEST_F(FileListingTest, NamesDifferingOnlyInCaseKeepOneDefinedOrder)
{
    const auto folder = driveC() / "Twins";
    // Needs a file system that tells case apart; elsewhere the three names would be a single file.
    for (const char* name : {"photo.bmp", "PHOTO.bmp", "Photo.bmp"})
        makeFile(folder / name);
    // Names equal but for case still get a fixed order, capitals first, so the result doesn't hang
    // on the order in which the folder is read.
    EXPECT_EQ(platform::listMatchingFiles(folder, platform::FileMask("*.bmp")),
              (Names{"PHOTO.bmp", "Photo.bmp", "photo.bmp"}));
}

TEST_F(FileListingTest, AFolderThatCannotBeReadListsAsEmpty)
{
    // A folder that vanishes between resolving and listing.
    const auto gone = driveC() / "Gone";
    makeFile(gone / "x.bmp");
    // Resolved while the folder still exists, since resolving a missing folder raises an error
    // instead of giving an empty list.
    const auto resolved = system().resolveFolder("c:\\gone");
    std::filesystem::remove_all(gone);
    EXPECT_TRUE(platform::listMatchingFiles(resolved.host, platform::FileMask("*.bmp")).empty());
    // A path that is a file, not a folder, gives an empty list as well.
    EXPECT_TRUE(platform::listMatchingFiles(driveC() / "WINDOWS" / "a.bmp", platform::FileMask("*.*")).empty());
}

TEST_F(FileListingTest, AFolderWithoutReadPermissionListsAsEmpty)
{
    const auto locked = driveC() / "Locked";
    makeFile(locked / "x.bmp");
    // Leaves the right to enter the folder but not to read its entries, so resolving it works and
    // only the listing comes up empty.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_exec);
    // Root can read the folder whatever its permissions, and the test would then prove nothing.
    if (::access(locked.c_str(), R_OK) == 0)
        GTEST_SKIP() << "running with rights that read any folder";
    FileListing listing(system(), "*.bmp");
    listing.applyPathText("c:\\locked");
    EXPECT_EQ(listing.folderText(), "C:\\Locked");
    EXPECT_TRUE(listing.names().empty());
}

} // namespace
} // namespace files_test
