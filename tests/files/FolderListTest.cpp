/*
 * Exercises the folder list, which shows the way from a drive's root down to the current folder
 * and then that folder's subfolders, each with a depth and a kind. Tests move the list by text, by
 * line number or by drive letter, then compare its lines and its text. Moving the list also moves
 * the system's current folder and that of the process. A failed move by text must leave the list
 * as it was, whereas picking a drive without a medium still moves it to that drive's root.
 */
#include "platform/files/FolderList.h"

#include "platform/files/FileListing.h"
#include "tests/files/DriveFixture.h"

#include <gtest/gtest.h>

namespace files_test {
namespace {

using platform::FolderLineKind;
using platform::FolderList;

// A plain copy of one shown line, with equality so that whole lists can be compared at once.
struct Line {
    std::string text;
    int depth;
    FolderLineKind kind;
    bool operator==(const Line&) const = default;
};

// gtest finds this through the type's namespace and prints readable lines on a mismatch. The kind
// is shown as its number.
std::ostream& operator<<(std::ostream& out, const Line& line)
{
    return out << "{" << line.text << ", " << line.depth << ", " << static_cast<int>(line.kind) << "}";
}

// Copies the lines out, so a result stays as it was when the list moves on.
std::vector<Line> linesOf(const FolderList& list)
{
    std::vector<Line> lines;
    for (const auto& line : list.lines())
        lines.push_back({line.text, line.depth, line.kind});
    return lines;
}

class FolderListTest : public DriveFixture {
protected:
    FolderListTest()
    {
        // The names mix case and accents to test both sorting and lower casing. The dot folder and
        // the file must never show up as lines.
        makeFolder(driveC() / "Obrazky" / "Léto");
        makeFolder(driveC() / "Obrazky" / "ZIMA");
        makeFolder(driveC() / "Obrazky" / "Čtverce");
        makeFolder(driveC() / "Obrazky" / "archiv");
        makeFolder(driveC() / "Obrazky" / ".skryte");
        makeFile(driveC() / "Obrazky" / "soubor.bmp");
        makeFolder(driveD() / "Data");
    }
};

TEST_F(FolderListTest, ShowsTheWayDownAndTheSubfolders)
{
    FolderList list(system());
    list.setFolderText("C:\\OBRAZKY");
    // The list shows its text in lower case, while folder().text() keeps the spelling on disk.
    EXPECT_EQ(list.folderText(), "c:\\obrazky");
    // Depth grows by one for each step down, and the subfolders sit one level below the current
    // line. Here the root is 0, obrazky 1 and its four subfolders 2.
    EXPECT_EQ(linesOf(list), (std::vector<Line>{
                                 {"c:\\", 0, FolderLineKind::Open},
                                 {"obrazky", 1, FolderLineKind::Current},
                                 {"archiv", 2, FolderLineKind::Closed},
                                 {"čtverce", 2, FolderLineKind::Closed},
                                 {"léto", 2, FolderLineKind::Closed},
                                 {"zima", 2, FolderLineKind::Closed},
                             }));
    EXPECT_EQ(list.currentLine(), 1u);
}

TEST_F(FolderListTest, TheRootIsTheCurrentLineAtTheTop)
{
    FolderList list(system());
    list.setFolderText("c:\\");
    EXPECT_EQ(list.folderText(), "c:\\");
    const auto lines = linesOf(list);
    // Only the first three lines are checked, as the root may hold more. ASSERT stops the test
    // before the indexing below could run past the end.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], (Line{"c:\\", 0, FolderLineKind::Current}));
    EXPECT_EQ(lines[1], (Line{"obrazky", 1, FolderLineKind::Closed}));
    EXPECT_EQ(lines[2], (Line{"windows", 1, FolderLineKind::Closed}));
}

TEST_F(FolderListTest, OpeningLinesGoesDownAndUp)
{
    auto& dos = system();
    FolderList list(dos);
    list.setFolderText("c:\\obrazky");
    // Lines count from 0: the root, obrazky, archiv, then this one.
    list.openLine(3); // čtverce
    EXPECT_EQ(list.folderText(), "c:\\obrazky\\čtverce");
    EXPECT_EQ(list.folder().text(), "C:\\Obrazky\\Čtverce");
    EXPECT_EQ(dos.currentFolder().text(), "C:\\Obrazky\\Čtverce");
    // The opened folder has no subfolders, so its own line is the last.
    EXPECT_EQ(linesOf(list).back(), (Line{"čtverce", 2, FolderLineKind::Current}));
    list.openLine(0);
    EXPECT_EQ(list.folderText(), "c:\\");
    // The process's current folder has followed the list, not only the system's record of it.
    EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), driveC()));
}

TEST_F(FolderListTest, TextsThatChangeNothing)
{
    auto& dos = system();
    FolderList list(dos);
    list.setFolderText("c:\\obrazky");
    std::filesystem::remove_all(driveC() / "Obrazky"); // no lookup may happen now
    // An empty text, or the current folder's text in any case, returns early. A lookup would fail
    // now that the folder is gone, so an empty error message proves that none was made.
    for (const char* text : {"", "c:\\obrazky", "C:\\OBRAZKY"}) {
        EXPECT_EQ(errorOf([&] { list.setFolderText(text); }), "") << text;
        EXPECT_EQ(list.folderText(), "c:\\obrazky") << text;
    }
}

TEST_F(FolderListTest, MissingFoldersAndDrivesRaiseBeforeAnythingChanges)
{
    FolderList list(system());
    list.setFolderText("c:\\obrazky");
    // A file given as a folder fails with the same message as a missing name.
    const std::pair<std::string, std::string> cases[] = {
        {"c:\\nic", "Invalid filename"},
        {"c:\\obrazky\\soubor.bmp", "Invalid filename"},
        {"q:\\", "Invalid drive"},
        {"e:\\", "I/O error 21"},
    };
    for (const auto& entry : cases) {
        const std::string& text = entry.first;
        const std::string& message = entry.second;
        EXPECT_EQ(errorOf([&] { list.setFolderText(text); }), message) << text;
        EXPECT_EQ(list.folderText(), "c:\\obrazky") << text;
        // The root, obrazky and its four subfolders.
        EXPECT_EQ(list.lines().size(), 6u) << text;
    }
}

TEST_F(FolderListTest, PickingADriveOpensItsCurrentFolder)
{
    auto& dos = system();
    FolderList list(dos);
    list.setFolderText("d:\\data");
    list.setFolderText("c:\\obrazky\\léto");
    // Each drive remembers the folder last opened on it, and the letter may be in either case.
    list.openDrive('D');
    EXPECT_EQ(list.folderText(), "d:\\data");
    list.openDrive('c');
    EXPECT_EQ(list.folderText(), "c:\\obrazky\\léto");
}

TEST_F(FolderListTest, ADrivesVanishedFolderFallsBackToTheNearestOneAbove)
{
    FolderList list(system());
    list.setFolderText("c:\\obrazky\\léto");
    list.setFolderText("d:\\");
    // Removed while the list is on D:, so the folder remembered for C: no longer exists when the
    // drive is picked again.
    std::filesystem::remove(driveC() / "Obrazky" / "Léto");
    list.openDrive('C');
    EXPECT_EQ(list.folderText(), "c:\\obrazky");
}

TEST_F(FolderListTest, ADriveWithoutMediumLeavesOnlyItsRoot)
{
    auto& dos = system();
    FolderList list(dos);
    platform::FileListing files(dos, "*.bmp");
    list.setFolderText("c:\\obrazky");
    files.setFolder(list.folder());

    // The error is raised after the list has moved to E:, unlike setFolderText, which fails on the
    // same drive without moving.
    EXPECT_EQ(errorOf([&] { list.openDrive('E'); }), "I/O error 21");
    EXPECT_EQ(list.folderText(), "e:\\");
    // No subfolders can be read there, so the root stands alone as the current line.
    EXPECT_EQ(linesOf(list), (std::vector<Line>{{"e:\\", 0, FolderLineKind::Current}}));
    // Handing that root on fails too, and the file list keeps its folder.
    EXPECT_EQ(errorOf([&] { files.setFolder(list.folder()); }), "I/O error 21");
    EXPECT_EQ(files.folderText(), "C:\\Obrazky");
    EXPECT_EQ(files.names(), std::vector<std::string>{"soubor.bmp"});
    EXPECT_EQ(errorOf([&] { list.openDrive('Q'); }), "Invalid drive");
}

TEST_F(FolderListTest, FolderThatCannotBeListedShowsNoSubfolders)
{
    FolderList list(system());
    list.setFolderText("c:\\obrazky\\zima");
    std::filesystem::remove(driveC() / "Obrazky" / "ZIMA");
    EXPECT_TRUE(platform::listSubfolders(driveC() / "Obrazky" / "ZIMA").empty());
    // Unlike setFolderText with an unchanged text, open looks the folder up again even if it is
    // the current one, and so notices that it is gone. The list still keeps its place.
    EXPECT_EQ(errorOf([&] { list.open(list.folder()); }), "Invalid filename");
    EXPECT_EQ(list.folderText(), "c:\\obrazky\\zima");
}

} // namespace
} // namespace files_test
