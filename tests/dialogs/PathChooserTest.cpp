/*
 * Tests the folder chooser, mostly by pressing the button in the settings dialog and acting on the
 * lists inside the modal loop. The path travels through LabelPath: it decides where a showing
 * starts, "Vybrat" writes the open folder back to it and "Storno" leaves it alone. Tests concerned
 * with the window or its lists alone show the chooser without a modal loop. Every action passed to
 * browse() ends by pressing one of the two buttons, as the call returns only once the chooser has
 * closed. The folder list reports paths in lower case, while the file list reports them as they
 * are spelled on disk.
 */
#include "tests/dialogs/PathFixture.h"

#include "tests/support/BorderIcons.h"
#include "tests/support/Components.h"

#include <QApplication>
#include <QTest>

namespace path_testing {
namespace {

using testing_support::component;
using PathChooser = PathFixture;

TEST_F(PathChooser, WindowAndControlsAreLaidOutAsDesigned)
{
    auto& chooser = showChooser();
    EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Zadejte cestu k obrázkům"));
    EXPECT_EQ(chooser.size(), QSize(314, 178));
    // Equal limits leave no size to drag to, which is how the fixed border is checked.
    EXPECT_EQ(chooser.minimumSize(), chooser.maximumSize()) << "a fixed border";
    EXPECT_TRUE(chooser.windowFlags() & Qt::WindowTitleHint);
    testing_support::expectNoBorderIcons(chooser);
    EXPECT_EQ(chooser.font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(chooser.font().pixelSize(), 11);
    EXPECT_TRUE(chooser.font().bold());

    // All coordinates are relative to the chooser. The file list stands on the left and the folder
    // list on the right, with the drive list below the latter: 8 + 97 = 105, and it begins at 112.
    const struct {
        QWidget* control;
        QRect geometry;
    } controls[] = {
        {component<platform::DirectoryListBox>(chooser, "DirList"), {160, 8, 145, 97}},
        {component<platform::DriveComboBox>(chooser, "DriveComboBox1"), {160, 112, 145, 20}},
        {component<QPushButton>(chooser, "ButtonOK"), {120, 144, 89, 25}},
        {component<QPushButton>(chooser, "ButtonCancel"), {216, 144, 89, 25}},
        {component<platform::FileListBox>(chooser, "FileListBox1"), {8, 8, 137, 97}},
    };
    for (const auto& c : controls)
        EXPECT_EQ(c.control->geometry(), c.geometry) << c.control->objectName().toStdString();
    EXPECT_EQ(component<QPushButton>(chooser, "ButtonOK")->text(), QStringLiteral("Vybrat"));
    EXPECT_EQ(component<QPushButton>(chooser, "ButtonCancel")->text(), QStringLiteral("Storno"));

    // Tab order: the folder list, the drive list, "Vybrat", "Storno"; the
    // disabled file list is passed over.
    EXPECT_TRUE(component<platform::DirectoryListBox>(chooser, "DirList")->hasFocus())
        << "the first control holds the focus";
    // Starts with the control that has the focus now. Four Tab presses over four reachable
    // controls must lead back to it, so five entries are recorded, the first and last being the
    // same.
    std::vector<QWidget*> order{QApplication::focusWidget()};
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order.push_back(QApplication::focusWidget());
    }
    EXPECT_EQ(order, (std::vector<QWidget*>{component<platform::DirectoryListBox>(chooser, "DirList"),
                                            component<platform::DriveComboBox>(chooser, "DriveComboBox1"),
                                            component<QPushButton>(chooser, "ButtonOK"),
                                            component<QPushButton>(chooser, "ButtonCancel"),
                                            component<platform::DirectoryListBox>(chooser, "DirList")}));

    EXPECT_FALSE(component<platform::FileListBox>(chooser, "FileListBox1")->isEnabled());
    EXPECT_EQ(component<platform::FileListBox>(chooser, "FileListBox1")->mask(), QStringLiteral("*.bmp"));
    // The same folder in two spellings: lower case from the folder list, the case on disk from the
    // file list.
    EXPECT_EQ(component<platform::DirectoryListBox>(chooser, "DirList")->folderText(), "c:\\windows")
        << "both lists start on the current folder";
    EXPECT_EQ(component<platform::FileListBox>(chooser, "FileListBox1")->folderText(), "C:\\WINDOWS");
}

TEST_F(PathChooser, ItemsAreSixteenAndFourteenPixelsHigh)
{
    // The fixture has already built the windows at this point, so these files are newer than what
    // the lists have read.
    makeFile(driveC() / "WINDOWS" / "a.bmp");
    makeFile(driveC() / "WINDOWS" / "b.bmp");
    makeFolder(driveC() / "WINDOWS" / "SYSTEM");
    // Going to the root and back makes the lists read the folder again, now with the files and
    // SYSTEM in it.
    component<platform::DirectoryListBox>(*path, "DirList")->setFolderText("c:\\");
    component<platform::DirectoryListBox>(*path, "DirList")->setFolderText("c:\\windows");
    auto& chooser = showChooser();
    const auto* dirs = component<platform::DirectoryListBox>(chooser, "DirList");
    const auto* files = component<platform::FileListBox>(chooser, "FileListBox1");
    // The lines are the root, the open folder and its subfolder SYSTEM. The count is asserted
    // because item() returns null past the end and the loop uses its result.
    ASSERT_EQ(dirs->count(), 3);
    ASSERT_EQ(files->count(), 2);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(dirs->visualItemRect(dirs->item(row)).height(), 16);
        // Measured from the first line, so a margin above the list does not matter; the third line
        // must start 2 * 16 = 32 pixels below it.
        EXPECT_EQ(dirs->visualItemRect(dirs->item(row)).top(), dirs->visualItemRect(dirs->item(0)).top() + 16 * row);
    }
    // The distance between two lines would also reveal spacing that the height of a single line
    // does not show.
    EXPECT_EQ(files->visualItemRect(files->item(1)).top() - files->visualItemRect(files->item(0)).top(), 14);
    EXPECT_EQ(files->visualItemRect(files->item(0)).height(), 14);
}

TEST_F(PathChooser, CentredWhenFirstShownAndLeftWhereItWasLater)
{
    auto& chooser = showChooser();
    const QRect screen = chooser.screen()->geometry();
    // The frame's size is used because the centring counts the title bar and borders.
    const QSize outer = chooser.frameGeometry().size();
    EXPECT_EQ(chooser.frameGeometry().topLeft(), QPoint(std::max(0, (screen.width() - outer.width()) / 2),
                                                        std::max(0, (screen.height() - outer.height()) / 2)));
    chooser.move(12, 34);
    // Read back rather than assumed, so the check holds even if the window system adjusted the
    // requested position.
    const QPoint moved = chooser.pos();
    chooser.hide();
    // This is the same window shown a second time, so its position has to survive the hiding.
    showChooser();
    EXPECT_EQ(chooser.pos(), moved);
}

TEST_F(PathChooser, StornoLeavesTheLabelAfterTheUserChangedDriveAndFolder)
{
    // Made after the windows exist; the folder is found because picking drive d reads its contents
    // then.
    makeFolder(driveD() / "Fotky");
    component<platform::Label>(showSetup(), "LabelPath")->setText(QStringLiteral("C:\\WINDOWS"));
    browse([&](TFormPath& chooser) {
        pickDrive('d');
        // Lines are looked up in lower case, though the folder is called "Fotky" on disk.
        doubleClickLine(lineOf("fotky"));
        // Confirms that the chooser really had moved to another drive and folder, otherwise the
        // unchanged label below would prove nothing.
        EXPECT_EQ(component<platform::DirectoryListBox>(chooser, "DirList")->folderText(), "d:\\fotky");
        QTest::mouseClick(component<QPushButton>(chooser, "ButtonCancel"), Qt::LeftButton);
    });
    EXPECT_EQ(component<platform::Label>(*setup, "LabelPath")->text(), QStringLiteral("C:\\WINDOWS"));
    EXPECT_TRUE(errors.messages.empty());
    // No settings were written beforehand, so an empty result means that no file content appeared.
    EXPECT_EQ(readSettings(), "") << "the chooser writes nothing";
}

TEST_F(PathChooser, EachShowingStartsFromTheLabelAndDrivesKeepTheFolderReached)
{
    makeFolder(driveD() / "Fotky" / "Hory");
    component<platform::Label>(showSetup(), "LabelPath")->setText(QStringLiteral("c:\\windows"));
    // This showing ends with "Storno", yet the folder reached on drive d has to be remembered for
    // the next one.
    browse([&](TFormPath& chooser) {
        pickDrive('d');
        doubleClickLine(lineOf("fotky"));
        doubleClickLine(lineOf("hory"));
        QTest::mouseClick(component<QPushButton>(chooser, "ButtonCancel"), Qt::LeftButton);
    });
    browse([&](TFormPath& chooser) {
        // The label still names c:\windows after the cancelled showing, so all three lists must
        // have returned from drive d.
        EXPECT_EQ(component<platform::DirectoryListBox>(chooser, "DirList")->folderText(), "c:\\windows");
        EXPECT_EQ(component<platform::DriveComboBox>(chooser, "DriveComboBox1")->drive(), 'C');
        EXPECT_EQ(component<platform::FileListBox>(chooser, "FileListBox1")->folderText(), "C:\\WINDOWS");
        // Only the drive is picked here. The list lands in d:\fotky\hory and not in the root,
        // because each drive has a current folder of its own.
        pickDrive('d');
        EXPECT_EQ(component<platform::DirectoryListBox>(chooser, "DirList")->folderText(), "d:\\fotky\\hory")
            << "drive d keeps the folder reached";
        QTest::mouseClick(component<QPushButton>(chooser, "ButtonOK"), Qt::LeftButton);
    });
    EXPECT_EQ(component<platform::Label>(*setup, "LabelPath")->text(), QStringLiteral("d:\\fotky\\hory"));
}

TEST_F(PathChooser, VybratHandsBackTheOpenFolderNotTheHighlightedOne)
{
    makeFolder(driveC() / "Obrazky" / "Leto");
    makeFolder(driveC() / "Obrazky" / "Zima");
    // One bitmap in the parent and another in "Zima", so the file list tells which of the two
    // folders is open.
    makeFile(driveC() / "Obrazky" / "a.bmp");
    makeFile(driveC() / "Obrazky" / "Zima" / "snih.bmp");
    component<platform::Label>(showSetup(), "LabelPath")->setText(QStringLiteral("C:\\Obrazky"));
    browse([&](TFormPath& chooser) {
        // One click, as opposed to the double click that opens a folder.
        clickLine(lineOf("zima"));
        EXPECT_EQ(component<platform::DirectoryListBox>(chooser, "DirList")->currentRow(), lineOf("zima"))
            << "a click highlights";
        EXPECT_EQ(component<platform::DirectoryListBox>(chooser, "DirList")->folderText(), "c:\\obrazky")
            << "a click opens nothing";
        // "a.bmp" and not "snih.bmp": the file list follows the open folder, not the highlight.
        EXPECT_EQ(component<platform::FileListBox>(chooser, "FileListBox1")->entries(),
                  std::vector<std::string>{"a.bmp"});
        QTest::mouseClick(component<QPushButton>(chooser, "ButtonOK"), Qt::LeftButton);
    });
    // The label went in as "C:\Obrazky" and comes back in lower case, even though the folder did
    // not change.
    EXPECT_EQ(component<platform::Label>(*setup, "LabelPath")->text(), QStringLiteral("c:\\obrazky"));
}

TEST_F(PathChooser, EnterOpensTheHighlightedLine)
{
    makeFolder(driveC() / "Obrazky" / "Leto");
    makeFolder(driveC() / "Obrazky" / "Zima");
    makeFile(driveC() / "Obrazky" / "Zima" / "snih.bmp");
    component<platform::Label>(showSetup(), "LabelPath")->setText(QStringLiteral("c:\\obrazky"));
    browse([&](TFormPath& chooser) {
        auto* list = component<platform::DirectoryListBox>(chooser, "DirList");
        ASSERT_TRUE(list->hasFocus());
        // The highlight starts on the open folder's line, so two steps down pass "leto" and reach
        // "zima".
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        // Moving the highlight with the arrow keys must not open anything yet.
        EXPECT_EQ(list->folderText(), "c:\\obrazky");
        // The key has to be taken by the list. If it pressed a dialog button instead, the chooser
        // would close without opening "zima".
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_EQ(list->folderText(), "c:\\obrazky\\zima");
        EXPECT_EQ(component<platform::FileListBox>(chooser, "FileListBox1")->entries(),
                  std::vector<std::string>{"snih.bmp"});
        QTest::mouseClick(component<QPushButton>(chooser, "ButtonOK"), Qt::LeftButton);
    });
    EXPECT_EQ(component<platform::Label>(*setup, "LabelPath")->text(), QStringLiteral("c:\\obrazky\\zima"));
}

TEST_F(PathChooser, AChosenFolderReachesTheSettingsFileInLowerCase)
{
    makeFile(driveC() / "Obrazky" / "Kvetiny.BMP");
    // The path is stored in upper case so that the lower-case result cannot be a leftover of the
    // old value.
    writeSettings("[Setup]\r\nPath=C:\\WINDOWS\r\n");
    showSetup();
    ASSERT_EQ(component<platform::Label>(*setup, "LabelPath")->text(), QStringLiteral("C:\\WINDOWS"));
    browse([&](TFormPath& chooser) {
        // The first line is the drive's root; opening it leads out of WINDOWS and brings "obrazky"
        // into the list.
        doubleClickLine(lineOf("c:\\"));
        doubleClickLine(lineOf("obrazky"));
        // The mask "*.bmp" matches without regard to case, and the file keeps its own spelling in
        // the list.
        EXPECT_EQ(component<platform::FileListBox>(chooser, "FileListBox1")->entries(),
                  std::vector<std::string>{"Kvetiny.BMP"});
        QTest::mouseClick(component<QPushButton>(chooser, "ButtonOK"), Qt::LeftButton);
    });
    EXPECT_EQ(component<platform::Label>(*setup, "LabelPath")->text(), QStringLiteral("c:\\obrazky"));
    // This button stores the settings; until it is pressed the new folder exists only in the
    // label.
    QTest::mouseClick(component<QPushButton>(*setup, "ButtonZavrit"), Qt::LeftButton);
    // The line end is part of the search, so a longer path beginning with the same letters would
    // not pass.
    EXPECT_NE(readSettings().find("Path=c:\\obrazky\r\n"), std::string::npos) << readSettings();
    EXPECT_TRUE(errors.messages.empty());
}

TEST_F(PathChooser, AFolderWithoutBitmapsCanBeChosen)
{
    makeFile(driveC() / "Prazdna" / "readme.txt");
    // Has ".bmp" in the middle of its name, which must not be enough for the mask "*.bmp".
    makeFile(driveC() / "Prazdna" / "obrazek.bmp.txt");
    component<platform::Label>(showSetup(), "LabelPath")->setText(QStringLiteral("c:\\windows"));
    browse([&](TFormPath& chooser) {
        doubleClickLine(lineOf("c:\\"));
        doubleClickLine(lineOf("prazdna"));
        EXPECT_TRUE(component<platform::FileListBox>(chooser, "FileListBox1")->entries().empty());
        // The entries and the rows on display are checked separately, as they could fall out of
        // step.
        EXPECT_EQ(component<platform::FileListBox>(chooser, "FileListBox1")->count(), 0);
        QTest::mouseClick(component<QPushButton>(chooser, "ButtonOK"), Qt::LeftButton);
    });
    EXPECT_EQ(component<platform::Label>(*setup, "LabelPath")->text(), QStringLiteral("c:\\prazdna"));
    EXPECT_TRUE(errors.messages.empty());
}

// The chooser lists what the saver would show from the folder itself: its
// own files by the settings' mask, none of its subfolders'.
TEST_F(PathChooser, TheFileListFollowsTheSettingsMask)
{
    // The files differ in extension, in case and in depth, so each mask below selects a distinct
    // set.
    for (const char* name : {"a.bmp", "b.JPG", "c.png", "d.txt", "Sub/e.jpg"})
        makeFile(driveC() / "Fotky" / name);
    // A missing mask and an empty one both come out as "*.bmp". The middle case turns subfolders
    // on, and still "Sub/e.jpg" stays out of the list.
    const struct {
        const char* settings;
        std::vector<std::string> entries;
        const char* mask;
    } cases[] = {
        {"[Setup]\r\n", {"a.bmp"}, "*.bmp"},
        {"[Setup]\r\nMask=*.jpg;*.png\r\nSubfolders=1\r\n", {"b.JPG", "c.png"}, "*.jpg;*.png"},
        {"[Setup]\r\nMask=\r\n", {"a.bmp"}, "*.bmp"},
    };
    for (const auto& c : cases) {
        writeSettings(c.settings);
        // None of the settings holds a path, so the label is set by hand to the folder with the
        // sample files.
        component<platform::Label>(showSetup(), "LabelPath")->setText(QStringLiteral("c:\\fotky"));
        browse([&](TFormPath& chooser) {
            EXPECT_EQ(component<platform::FileListBox>(chooser, "FileListBox1")->entries(), c.entries) << c.settings;
            EXPECT_EQ(component<platform::FileListBox>(chooser, "FileListBox1")->count(),
                      static_cast<int>(c.entries.size()))
                << c.settings;
            EXPECT_EQ(component<platform::FileListBox>(chooser, "FileListBox1")->mask().toStdString(), c.mask)
                << c.settings;
            // The root holds no file that fits any of the masks, so the list must empty when the
            // folder changes.
            doubleClickLine(lineOf("c:\\"));
            EXPECT_TRUE(component<platform::FileListBox>(chooser, "FileListBox1")->entries().empty())
                << "another folder, the same mask";
            QTest::mouseClick(component<QPushButton>(chooser, "ButtonCancel"), Qt::LeftButton);
        });
        // Closes the settings dialog so that the next round opens it afresh with the new settings.
        QTest::mouseClick(component<QPushButton>(*setup, "ButtonCancel"), Qt::LeftButton);
    }
    EXPECT_TRUE(errors.messages.empty());
}

TEST_F(PathChooser, ALabelNamingNothingKeepsTheChooserClosed)
{
    makeFolder(driveC() / "Obrazky");
    // The drive table has only c:, d: and e:, which makes q: unknown, while e: exists but leads to
    // a folder that is not there. The different messages keep these two cases apart from a bad
    // path on a good drive.
    const struct {
        const char* label;
        const char* message;
    } cases[] = {
        {"c:\\nenitu", "Invalid filename"},
        {"c:\\obrazky\\nenitu\\hloubeji", "Invalid filename"},
        {"c:\\windows\\vazovoz.ini", "Invalid filename"},
        {"q:\\obrazky", "Invalid drive"},
        {"e:\\", "I/O error 21"},
    };
    writeSettings("[Setup]\r\n");
    showSetup();
    // Watches the chooser for the whole loop and closes it should it appear. As a local object it
    // is gone before the fixture takes the form down.
    ShowCounter shows(path);
    for (const auto& c : cases) {
        // Each round must yield exactly one message, so the previous one is dropped first.
        errors.messages.clear();
        component<platform::Label>(*setup, "LabelPath")->setText(QString::fromUtf8(c.label));
        QTest::mouseClick(component<QPushButton>(*setup, "ButtonPath"), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(errors.messages, std::vector<std::string>{c.message}) << c.label;
        // The counter is not reset between rounds; it has to remain 0 from the first case to the
        // last.
        EXPECT_EQ(shows.shown, 0) << c.label << ": the chooser came up";
        // A failed change must not leave the lists halfway: both stay on the folder they showed
        // before.
        EXPECT_EQ(component<platform::DirectoryListBox>(*path, "DirList")->folderText(), "c:\\windows") << c.label;
        EXPECT_EQ(component<platform::FileListBox>(*path, "FileListBox1")->folderText(), "C:\\WINDOWS") << c.label;
        // The unusable path is left in the label as it was, neither cleared nor replaced.
        EXPECT_EQ(component<platform::Label>(*setup, "LabelPath")->text(), QString::fromUtf8(c.label));
    }
    EXPECT_TRUE(setup->isVisible()) << "the settings dialog stays open";
}

} // namespace
} // namespace path_testing
