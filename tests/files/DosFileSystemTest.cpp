/*
 * Checks how DOS-style path texts become real folders and files, how the current drive and folders
 * move, and how host paths are turned back into drive-letter form. Most tests use the fixture's
 * system, which is made at the first call to system() and takes its current folder from the host's
 * at that moment; anything it should see at its start must therefore be in place before. Failures
 * are compared by message. The last test builds a drive table directly, without the fixture.
 */
#include "platform/files/DosFileSystem.h"

#include "platform/base/Errors.h"
#include "tests/files/DriveFixture.h"

#include <gtest/gtest.h>

namespace files_test {
namespace {

using platform::DosFileSystem;

// Adds folders that probe letter case, including Pics beside pics, which needs a host file system
// that tells case apart. One link loops on itself and one points nowhere.
class DosFileSystemTest : public DriveFixture {
protected:
    DosFileSystemTest()
    {
        makeFolder(driveC() / "Obrazky" / "Sub");
        makeFolder(driveC() / "Pics");
        makeFolder(driveC() / "pics");
        makeFolder(driveC() / "Čárky");
        makeFile(driveC() / "WINDOWS" / "a.bmp");
        makeFolder(driveD() / "Data");
        std::filesystem::create_directory_symlink("loop", driveC() / "loop");
        std::filesystem::create_directory_symlink("nowhere", driveC() / "dangling");
    }

    // The resolved folder's system text, or the error's message.
    std::string folderOutcome(const std::string& text)
    {
        // The result stays empty when resolving raises an error, so the error's message alone
        // decides which of the two is returned.
        std::string result;
        const std::string error = errorOf([&] { result = system().resolveFolder(text).text(); });
        return error.empty() ? result : error;
    }
};

struct PathCase {
    std::string text;
    std::string expected;
};

TEST_F(DosFileSystemTest, ResolvesFolderTextsFromTheRoot)
{
    // The cases share one system whose current folder is C:\, so the relative ones start there.
    // Steps above the root stay at the root. For PICS neither folder matches exactly, and Pics
    // sorts before pics because capital letters come first. The texts of 11 characters hold a
    // zero; cut at that zero, the last one would name the existing c:\windows, so it must be
    // refused and not shortened.
    const PathCase cases[] = {
        {"C:\\", "C:\\"},
        {"c:\\", "C:\\"},
        {"c:\\\\\\", "C:\\"},
        {"C:", "C:\\"},
        {"\\", "C:\\"},
        {"", "C:\\"},
        {"C:\\Obrazky", "C:\\Obrazky"},
        {"c:\\obrazky", "C:\\Obrazky"},
        {"c:\\OBRAZKY\\", "C:\\Obrazky"},
        {"c:\\oBrAzKy\\sub", "C:\\Obrazky\\Sub"},
        {"c:/obrazky/sub", "C:\\Obrazky\\Sub"},
        {"c:obrazky", "C:\\Obrazky"},
        {"obrazky\\sub\\.", "C:\\Obrazky\\Sub"},
        {"c:\\obrazky\\..\\windows", "C:\\WINDOWS"},
        {"c:\\..\\..\\..\\windows", "C:\\WINDOWS"},
        {"c:\\windows\\..\\..", "C:\\"},
        {"c:\\čárky", "C:\\Čárky"},
        {"c:\\ČÁRKY", "C:\\Čárky"},
        {"c:\\pics", "C:\\pics"}, // the exact match wins
        {"c:\\Pics", "C:\\Pics"},
        {"c:\\PICS", "C:\\Pics"}, // otherwise the first in sorted order
        {"d:\\", "D:\\"},
        {"D:data", "D:\\Data"},
        {"x:\\", "Invalid drive"},
        {"X:", "Invalid drive"},
        {"e:\\", "I/O error 21"},
        {"e:\\obrazky", "I/O error 21"},
        {"c:\\missing", "Invalid filename"},
        {"c:\\obrazky\\missing\\sub", "Invalid filename"},
        {"c:\\windows\\a.bmp", "Invalid filename"},
        {"c:\\loop", "Invalid filename"},
        {"c:\\dangling", "Invalid filename"},
        {"c:\\obr*zky", "Invalid filename"},
        {"c:\\...", "Invalid filename"},
        {"1:\\", "Invalid filename"},
        {std::string("c:\\wind\0ows", 11), "Invalid filename"},
        {std::string("c:\\windows\0", 11), "Invalid filename"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(folderOutcome(c.text), c.expected) << "path text: " << c.text;
}

TEST_F(DosFileSystemTest, RelativeTextsStartAtEachDrivesCurrentFolder)
{
    auto& dos = system();
    // Each drive keeps a current folder of its own: entering D:\Data makes D the current drive but
    // leaves C at C:\Obrazky. So c:sub starts in Obrazky, while a text without a drive letter
    // starts in Data.
    dos.enter(dos.resolveFolder("c:\\obrazky"));
    dos.enter(dos.resolveFolder("d:\\data"));
    const PathCase cases[] = {
        {"c:sub", "C:\\Obrazky\\Sub"},
        {"c:", "C:\\Obrazky"},
        {"c:..", "C:\\"},
        {"d:", "D:\\Data"},
        {"", "D:\\Data"},
        {"..", "D:\\"},
        {"\\", "D:\\"},
        {"c:\\windows", "C:\\WINDOWS"},
    };
    for (const auto& c : cases) {
        std::string result;
        const std::string error = errorOf([&] { result = dos.resolveFolder(c.text).text(); });
        EXPECT_EQ(error.empty() ? result : error, c.expected) << "path text: " << c.text;
    }
    // Resolving is a pure lookup: even after texts that name C, the current drive is still the one
    // entered last.
    EXPECT_EQ(dos.currentDrive(), 'D');
}

TEST_F(DosFileSystemTest, ResolvedFolderCarriesItsHostPath)
{
    const auto folder = system().resolveFolder("C:\\OBRAZKY\\SUB");
    EXPECT_TRUE(std::filesystem::equivalent(folder.host, driveC() / "Obrazky" / "Sub"));
    EXPECT_EQ(folder.drive, 'C');
    // The names are spelled as on the disk, not as typed, and the drive is kept apart from them.
    EXPECT_EQ(folder.names, (std::vector<std::string>{"Obrazky", "Sub"}));
}

TEST_F(DosFileSystemTest, ResolvesFileNamesForOpening)
{
    auto& dos = system();
    // A.BMP finds a.bmp without regard to case, and the result carries the disk's spelling.
    const auto picture = dos.resolveFile("C:\\WINDOWS\\A.BMP");
    EXPECT_EQ(picture.text(), "C:\\WINDOWS\\a.bmp");
    EXPECT_TRUE(std::filesystem::equivalent(picture.host, driveC() / "WINDOWS" / "a.bmp"));
    EXPECT_EQ(dos.resolveFile("windows\\a.bmp").text(), "C:\\WINDOWS\\a.bmp");

    // A folder, a drive's root, a file name with a trailing backslash and a missing file are each
    // refused, since none of them names a file to open.
    EXPECT_EQ(errorOf([&] { dos.resolveFile("C:\\WINDOWS"); }), "Invalid filename");
    EXPECT_EQ(errorOf([&] { dos.resolveFile("C:\\"); }), "Invalid filename");
    EXPECT_EQ(errorOf([&] { dos.resolveFile("C:\\WINDOWS\\a.bmp\\"); }), "Invalid filename");
    EXPECT_EQ(errorOf([&] { dos.resolveFile("C:\\WINDOWS\\b.bmp"); }), "Invalid filename");
}

TEST_F(DosFileSystemTest, FolderWinsOverFileOfTheSameName)
{
    makeFile(driveC() / "WINDOWS" / "same");
    makeFolder(driveC() / "WINDOWS" / "SAME");
    // Same matches neither spelling exactly, so both entries are candidates and the folder is
    // taken. The exact spelling below outranks that preference and gives the file.
    const auto entry = system().resolveEntry("c:\\windows\\Same");
    EXPECT_TRUE(entry.isFolder);
    EXPECT_EQ(entry.path.text(), "C:\\WINDOWS\\SAME");
    const auto exact = system().resolveEntry("c:\\windows\\same");
    EXPECT_FALSE(exact.isFolder);
}

TEST_F(DosFileSystemTest, EnteringMovesTheHostsCurrentFolderToo)
{
    auto& dos = system();
    dos.enter(dos.resolveFolder("c:\\obrazky\\sub"));
    EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), driveC() / "Obrazky" / "Sub"));
    EXPECT_EQ(dos.currentFolder().text(), "C:\\Obrazky\\Sub");
    // The drive letter is accepted in either case, and a drive that was never entered reports its
    // root.
    EXPECT_EQ(dos.currentFolder('c').text(), "C:\\Obrazky\\Sub");
    EXPECT_EQ(dos.currentFolder('D').text(), "D:\\");
}

TEST_F(DosFileSystemTest, EnteringAFolderThatVanishedChangesNothing)
{
    auto& dos = system();
    makeFolder(driveC() / "Brief");
    // The path is resolved while the folder exists and entered after it is gone, so enter itself
    // has to notice. Neither the system's current folder nor the host's may move when it fails.
    const auto brief = dos.resolveFolder("c:\\brief");
    std::filesystem::remove(driveC() / "Brief");
    EXPECT_EQ(errorOf([&] { dos.enter(brief); }), "Invalid filename");
    EXPECT_EQ(dos.currentFolder().text(), "C:\\");
    EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), driveC()));
}

TEST_F(DosFileSystemTest, StartsFromTheHostsCurrentFolder)
{
    // Set before the first call to system(), which reads the host's current folder once, when the
    // system is made.
    std::filesystem::current_path(driveC() / "Obrazky");
    EXPECT_EQ(system().currentFolder().text(), "C:\\Obrazky");

    // The longest match wins: f: points into C's folder.
    link("f:", driveC() / "Obrazky");
    std::filesystem::current_path(driveC() / "Obrazky" / "Sub");
    // The host's folder lies under both C: and F:. Seen from C: the rest is Obrazky\Sub, from F:
    // just Sub, and the drive with the deeper root is chosen. A restart is needed because system()
    // would return the earlier one.
    EXPECT_EQ(restartSystem().currentFolder().text(), "F:\\Sub");
    EXPECT_EQ(system().currentDrive(), 'F');
}

TEST_F(DosFileSystemTest, StartsOnCWhenNoDriveHoldsTheHostsFolder)
{
    testing_support::TempFolder elsewhere;
    // No drive of the fixture covers this folder. The fixture's destructor moves the host back to
    // where it was before the test.
    std::filesystem::current_path(elsewhere.path());
    auto& dos = system();
    EXPECT_EQ(dos.currentFolder().text(), "C:\\");
    EXPECT_EQ(dos.resolveFolder("windows").text(), "C:\\WINDOWS");
}

TEST_F(DosFileSystemTest, HostFoldersInDriveLetterForm)
{
    // With z: on the host's root, each absolute host path lies on some drive. C: and D: still win
    // for their own folders, because their roots are longer.
    link("z:", "/");
    auto& dos = system();
    EXPECT_EQ(dos.fromHost(driveC() / "Obrazky" / "Sub")->text(), "C:\\Obrazky\\Sub");
    EXPECT_EQ(dos.fromHost(driveD())->text(), "D:\\");
    EXPECT_EQ(dos.fromHost("/")->text(), "Z:\\");
    // A sibling whose name starts like a drive's folder is not on that drive.
    makeFolder(driveD().string() + "x");
    // The folder is disk_dx next to disk_d. A plain text comparison would put it on D:, so the
    // match has to end at a folder boundary, which leaves Z:.
    EXPECT_EQ(dos.fromHost(driveD().string() + "x")->drive, 'Z');
}

TEST(DriveTableTest, TellsMissingLinksFromMissingMedia)
{
    testing_support::TempFolder folder;
    std::filesystem::create_directories(folder.path() / "table");
    std::filesystem::create_directories(folder.path() / "disk");
    // Relative targets are resolved from the table's folder, so ../disk is the folder made above.
    std::filesystem::create_directory_symlink("../disk", folder.path() / "table" / "c:");
    std::filesystem::create_directory_symlink("../gone", folder.path() / "table" / "a:");
    std::filesystem::create_directory_symlink("P:", folder.path() / "table" / "P:"); // loops on itself
    const platform::DriveTable table(folder.path() / "table");

    // A letter is listed for its link alone, even when the target is gone or loops.
    EXPECT_EQ(table.letters(), (std::vector<char>{'A', 'C', 'P'}));
    EXPECT_TRUE(std::filesystem::equivalent(table.root('c'), folder.path() / "disk"));
    // A link without a reachable target means a drive without a medium, error 21. A letter without
    // a link, or a character that is no letter, is an invalid drive.
    EXPECT_EQ(errorOf([&] { table.root('A'); }), "I/O error 21");
    EXPECT_EQ(errorOf([&] { table.root('p'); }), "I/O error 21");
    EXPECT_EQ(errorOf([&] { table.root('B'); }), "Invalid drive");
    EXPECT_EQ(errorOf([&] { table.root('#'); }), "Invalid drive");
}

} // namespace
} // namespace files_test
