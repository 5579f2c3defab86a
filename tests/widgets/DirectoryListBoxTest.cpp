/*
 * Checks the path chooser's folder list against real folders made under the fixture's drive C.
 * Line texts come from the list items, while pictures and indents are read from a grab of the
 * viewport: findPicture searches a row for each known picture, laid by onBackground over that
 * row's own colour. The later tests double-click lines and compare the folder list, the file list
 * and the reported errors afterwards. A test that needs a tree makes it before the list reads that
 * folder.
 */
#include "tests/dialogs/PathFixture.h"
#include "tests/support/Components.h"

#include "platform/widgets/FolderLineDelegate.h"
#include "platform/widgets/FolderPictures.h"

#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include <optional>

namespace path_testing {
namespace {

using platform::FolderLineKind;
using testing_support::component;
using FolderListBox = PathFixture;

// The kinds findPicture tries at each position. A kind left out here would not be recognised, and
// its row would fail as having no folder picture.
constexpr FolderLineKind AllKinds[] = {FolderLineKind::Open, FolderLineKind::Current, FolderLineKind::Closed};

// Lets the kind check compare words, so a failure prints "open" against "closed" instead of enum
// values.
const char* nameOf(FolderLineKind kind)
{
    switch (kind) {
    case FolderLineKind::Open: return "open";
    case FolderLineKind::Current: return "current";
    case FolderLineKind::Closed: return "closed";
    }
    return "?";
}

// Shows the picture as a row would show it, with the given colour behind its transparent parts.
// The result is RGB32, the format findPicture converts its cut-out to, because QImage equality
// also compares formats.
QImage onBackground(const QPixmap& picture, const QColor& background)
{
    QImage image(picture.size(), QImage::Format_RGB32);
    // A QImage made from a size and a format starts with undefined pixels, so it is filled before
    // the picture goes on top.
    image.fill(background);
    QPainter painter(&image);
    painter.drawPixmap(0, 0, picture);
    return image;
}

// When nothing is found, x stays -1 and kind stays empty; the caller asserts kind before it uses
// x.
struct DrawnPicture {
    int x = -1; // from the row's left edge
    std::optional<FolderLineKind> kind;
};

// Looks for one of the folder pictures in a row of the list as it is drawn.
DrawnPicture findPicture(const QImage& shot, const QRect& row)
{
    // Sampled near the right end of the row, so a highlighted row gives its highlight colour. The
    // search relies on neither text nor picture reaching this pixel.
    const QColor background = shot.pixelColor(row.right() - 4, row.center().y());
    // Only positions where the whole picture fits into the row's first 100 pixels are tried, the
    // leftmost first. QRect::bottom() is the last pixel line inside the row, hence the + 1 below:
    // a row from 0 to 15 has room for a picture 16 high at y = 0, as 16 <= 16.
    for (int x = row.left(); x + platform::folderPictureWidth <= row.left() + 100; ++x)
        for (int y = row.top(); y + platform::folderPictureHeight <= row.bottom() + 1; ++y)
            for (const auto kind : AllKinds) {
                const QImage expected = onBackground(platform::folderPicture(kind), background);
                const QImage drawn =
                    shot.copy(x, y, expected.width(), expected.height()).convertToFormat(QImage::Format_RGB32);
                // The match is exact, so a picture that is scaled, clipped or tinted counts as not
                // found.
                if (drawn == expected)
                    return {x - row.left(), kind};
            }
    return {};
}

struct Line {
    std::string text;
    // Steps below the drive's root, which is 0.
    int depth;
    FolderLineKind kind;
};

struct LinesCase {
    // Given in either letter case; the expected line texts are lower case.
    const char* folder;
    std::vector<Line> lines;
};

// The list shows the way down to the current folder and then its subfolders, not the siblings
// along the way: with Zima current, archiv and léto are gone. The hidden folder and the file made
// here appear in none of the cases, and the windows line comes from the fixture's own drive.
TEST_F(FolderListBox, LinesAreIndentedByDepthAndMarkedByTheirKind)
{
    makeFolder(driveC() / "Obrazky" / "Zima" / "Sub");
    makeFolder(driveC() / "Obrazky" / "léto");
    makeFolder(driveC() / "Obrazky" / "Archiv");
    makeFolder(driveC() / "Obrazky" / ".skryte");
    makeFile(driveC() / "Obrazky" / "soubor.bmp");
    const LinesCase cases[] = {
        {"c:\\obrazky",
         {{"c:\\", 0, FolderLineKind::Open},
          {"obrazky", 1, FolderLineKind::Current},
          {"archiv", 2, FolderLineKind::Closed},
          {"léto", 2, FolderLineKind::Closed},
          {"zima", 2, FolderLineKind::Closed}}},
        {"C:\\OBRAZKY\\ZIMA",
         {{"c:\\", 0, FolderLineKind::Open},
          {"obrazky", 1, FolderLineKind::Open},
          {"zima", 2, FolderLineKind::Current},
          {"sub", 3, FolderLineKind::Closed}}},
        {"c:\\",
         {{"c:\\", 0, FolderLineKind::Current},
          {"obrazky", 1, FolderLineKind::Closed},
          {"windows", 1, FolderLineKind::Closed}}},
    };
    auto& chooser = showChooser();
    auto* list = component<platform::DirectoryListBox>(chooser, "DirList");
    for (const auto& c : cases) {
        list->setFolderText(c.folder);
        // Runs the pending events, so that the grab shows the rows of the folder just set.
        QTest::qWait(0);
        const QImage shot = list->viewport()->grab().toImage();
        // An assertion, since item() gives null for a row past the end and the loop below would
        // dereference it.
        ASSERT_EQ(list->count(), static_cast<int>(c.lines.size())) << c.folder;
        // The root line's picture sets the zero point, so the list's left margin need not be
        // known. A line at depth 2 must then start at rootX plus twice the indent.
        int rootX = -1;
        for (std::size_t row = 0; row < c.lines.size(); ++row) {
            const auto& expected = c.lines[row];
            auto* item = list->item(static_cast<int>(row));
            EXPECT_EQ(item->text().toStdString(), expected.text) << c.folder;
            const DrawnPicture drawn = findPicture(shot, list->visualItemRect(item));
            ASSERT_TRUE(drawn.kind) << c.folder << " row " << row << ": no folder picture";
            EXPECT_STREQ(nameOf(*drawn.kind), nameOf(expected.kind)) << c.folder << " " << expected.text;
            if (row == 0)
                rootX = drawn.x;
            EXPECT_EQ(drawn.x, rootX + expected.depth * platform::FolderLineDelegate::indent)
                << c.folder << " " << expected.text;
        }
        EXPECT_EQ(list->currentRow(), static_cast<int>(list->folders().currentLine()))
            << "the open folder is highlighted";
    }
}

// findPicture depends on this: with two equal pictures it would report whichever comes first in
// AllKinds.
TEST_F(FolderListBox, TheThreePicturesDiffer)
{
    const QImage open = platform::folderPicture(FolderLineKind::Open).toImage();
    const QImage current = platform::folderPicture(FolderLineKind::Current).toImage();
    const QImage closed = platform::folderPicture(FolderLineKind::Closed).toImage();
    EXPECT_NE(open, current);
    EXPECT_NE(open, closed);
    EXPECT_NE(current, closed);
}

TEST_F(FolderListBox, DoubleClickOpensTheLineAndHandsItToTheFileList)
{
    makeFile(driveC() / "Obrazky" / "b.bmp");
    makeFile(driveC() / "Obrazky" / "A.BMP");
    makeFile(driveC() / "Obrazky" / "c.txt");
    makeFile(driveC() / "Obrazky" / ".skryty.bmp");
    auto& chooser = showChooser();
    // The chooser starts in c:\windows, where obrazky has no line; opening the root first brings
    // it into the list.
    doubleClickLine(lineOf("c:\\"));
    EXPECT_EQ(component<platform::DirectoryListBox>(chooser, "DirList")->folderText(), "c:\\");
    EXPECT_EQ(component<platform::FileListBox>(chooser, "FileListBox1")->folderText(), "C:\\");
    doubleClickLine(lineOf("obrazky"));
    EXPECT_EQ(component<platform::DirectoryListBox>(chooser, "DirList")->folderText(), "c:\\obrazky");
    // The folder list gives its path in lower case, the file list as the folder is named on disk.
    EXPECT_EQ(component<platform::FileListBox>(chooser, "FileListBox1")->folderText(), "C:\\Obrazky");
    EXPECT_EQ(component<platform::FileListBox>(chooser, "FileListBox1")->entries(),
              (std::vector<std::string>{"A.BMP", "b.bmp"}));
    EXPECT_EQ(component<platform::FileListBox>(chooser, "FileListBox1")->count(), 2);
    EXPECT_EQ(application->fileSystem().currentFolder().text(), "C:\\Obrazky") << "opening enters the folder";
    EXPECT_TRUE(errors.messages.empty());
}

TEST_F(FolderListBox, AFolderGoneSinceItWasListedReportsAndChangesNothing)
{
    makeFolder(driveC() / "WINDOWS" / "Docasna");
    makeFile(driveC() / "WINDOWS" / "a.bmp");
    // Going to the root and back makes the list read c:\windows with the new folder in it.
    component<platform::DirectoryListBox>(*path, "DirList")->setFolderText("c:\\");
    component<platform::DirectoryListBox>(*path, "DirList")->setFolderText("c:\\windows");
    auto& chooser = showChooser();
    // Taken while the folder still exists, so the comparison below requires its line to stay after
    // the failed opening.
    const auto linesBefore = lineTexts();
    std::filesystem::remove(driveC() / "WINDOWS" / "Docasna");
    doubleClickLine(lineOf("docasna"));
    EXPECT_EQ(errors.messages, std::vector<std::string>{"Invalid filename"});
    EXPECT_EQ(component<platform::DirectoryListBox>(chooser, "DirList")->folderText(), "c:\\windows");
    EXPECT_EQ(lineTexts(), linesBefore);
    EXPECT_EQ(component<platform::FileListBox>(chooser, "FileListBox1")->entries(), std::vector<std::string>{"a.bmp"});
}

// A name wider than the list must not make it scroll sideways or push a row's rectangle beyond the
// viewport.
TEST_F(FolderListBox, ALongNameStaysWithinTheListsWidth)
{
    makeFolder(driveC() / "WINDOWS" / "Velmi dlouhe jmeno slozky s obrazky z dovolene");
    component<platform::DirectoryListBox>(*path, "DirList")->setFolderText("c:\\");
    component<platform::DirectoryListBox>(*path, "DirList")->setFolderText("c:\\windows");
    auto& chooser = showChooser();
    auto* list = component<platform::DirectoryListBox>(chooser, "DirList");
    QTest::qWait(0);
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    for (int row = 0; row < list->count(); ++row)
        EXPECT_LE(list->visualItemRect(list->item(row)).right(), list->viewport()->width()) << "line " << row;
}

} // namespace
} // namespace path_testing
