/*
 * Checks the drive box of the path chooser: its texts and pictures, and how it keeps in step with
 * the folder list and the file list. The drives are links in the dosdevices folder under the
 * fixture's data root, so a test adds or removes a drive by changing a link. Picking a drive moves
 * the folder list, setting the folder list moves the box, and failures are collected in
 * errors.messages. Whether a link changes before or after the chooser is shown matters, because
 * showing it reads the table again.
 */
#include "tests/dialogs/PathFixture.h"
#include "tests/support/Components.h"

#include "platform/widgets/DrivePictures.h"

#include <QImage>
#include <QTest>

namespace path_testing {
namespace {

using platform::DriveKind;
using testing_support::component;
using DriveList = PathFixture;

// Brings both sides of a comparison to one format, as QImage equality fails on differing formats
// even when the pixels look the same.
QImage pictureImage(const QPixmap& picture) { return picture.toImage().convertToFormat(QImage::Format_ARGB32); }

// The expected rows are the fixture's own drives in letter order, one each of three kinds.
TEST_F(DriveList, ListsTheDrivesWithTheirTextsAndKindPictures)
{
    const struct {
        char letter;
        const char* text;
        DriveKind kind;
    } expected[] = {
        {'C', "c: [systém]", DriveKind::Fixed},
        {'D', "d: server:/bilder", DriveKind::Network},
        {'E', "e:", DriveKind::Removable},
    };
    auto& chooser = showChooser();
    auto* combo = component<platform::DriveComboBox>(chooser, "DriveComboBox1");
    // Guards the loop, which indexes drives() up to 2.
    ASSERT_EQ(combo->count(), 3);
    for (int i = 0; i < 3; ++i) {
        const auto& e = expected[i];
        EXPECT_EQ(combo->itemText(i).toStdString(), e.text);
        EXPECT_EQ(combo->drives()[static_cast<std::size_t>(i)].letter, e.letter);
        // The icon is asked for at the picture's own size, so that no scaling gets between it and
        // the original.
        const QSize size(platform::drivePictureWidth, platform::drivePictureHeight);
        EXPECT_EQ(pictureImage(combo->itemIcon(i).pixmap(size)), pictureImage(platform::drivePicture(e.kind)))
            << e.text;
    }
    EXPECT_EQ(combo->drive(), 'C');
    EXPECT_EQ(combo->currentText().toStdString(), "c: [systém]");
}

// Takes each pair once, as j starts after i: five kinds give 4 + 3 + 2 + 1 = 10 comparisons.
TEST_F(DriveList, EachKindHasAPictureOfItsOwn)
{
    // CdRom and RamDisk are compared here too, though none of the fixture's drives is of these
    // kinds.
    const DriveKind kinds[] = {DriveKind::Removable, DriveKind::Fixed, DriveKind::Network, DriveKind::CdRom,
                               DriveKind::RamDisk};
    for (std::size_t i = 0; i < std::size(kinds); ++i)
        for (std::size_t j = i + 1; j < std::size(kinds); ++j)
            EXPECT_NE(pictureImage(platform::drivePicture(kinds[i])), pictureImage(platform::drivePicture(kinds[j])))
                << i << " and " << j;
}

TEST_F(DriveList, TheTableIsReadAgainWhenTheChooserIsShown)
{
    std::filesystem::create_directory(dataRoot.root() / "disk_k");
    // The target of a relative link is resolved from the folder holding the link, so from
    // dosdevices it leads to the disk_k folder just made.
    std::filesystem::create_directory_symlink("../disk_k", dataRoot.root() / "dosdevices" / "k:");
    std::filesystem::remove(dataRoot.root() / "dosdevices" / "d:");
    auto& chooser = showChooser();
    std::vector<std::string> texts;
    for (int i = 0; i < component<platform::DriveComboBox>(chooser, "DriveComboBox1")->count(); ++i)
        texts.push_back(component<platform::DriveComboBox>(chooser, "DriveComboBox1")->itemText(i).toStdString());
    // The removed d: is gone and k: comes last in letter order. No label was given to k:, so it
    // shows the placeholder text.
    EXPECT_EQ(texts, (std::vector<std::string>{"c: [systém]", "e:", "k: [ - no volume label - ]"}));
}

// Each of the two drives keeps a current folder of its own: D is left in fotky, C comes up in
// c:\windows, and picking D again returns to d:\fotky instead of its root.
TEST_F(DriveList, PickingADriveOpensItsCurrentFolder)
{
    makeFolder(driveD() / "Fotky" / "Hory");
    makeFile(driveD() / "Fotky" / "more.bmp");
    auto& chooser = showChooser();
    auto* dirs = component<platform::DirectoryListBox>(chooser, "DirList");
    pickDrive('d');
    EXPECT_EQ(dirs->folderText(), "d:\\") << "a drive not entered before opens at its root";
    EXPECT_EQ(lineTexts(), (std::vector<std::string>{"d:\\", "fotky"}));
    EXPECT_EQ(component<platform::FileListBox>(chooser, "FileListBox1")->folderText(), "D:\\");
    doubleClickLine(lineOf("fotky"));
    pickDrive('c');
    EXPECT_EQ(dirs->folderText(), "c:\\windows");
    EXPECT_EQ(component<platform::FileListBox>(chooser, "FileListBox1")->folderText(), "C:\\WINDOWS");
    pickDrive('d');
    EXPECT_EQ(dirs->folderText(), "d:\\fotky");
    EXPECT_EQ(component<platform::FileListBox>(chooser, "FileListBox1")->entries(),
              std::vector<std::string>{"more.bmp"});
    EXPECT_EQ(component<platform::DriveComboBox>(chooser, "DriveComboBox1")->drive(), 'D');
    EXPECT_TRUE(errors.messages.empty());
}

// With no medium the folder list still moves to the drive, showing its bare root, while the file
// list stays on the last folder it could read. The two then disagree, and OK takes the folder
// list's side.
TEST_F(DriveList, ADriveWithoutItsMediumShowsItsRootAndKeepsTheFileList)
{
    makeFile(driveC() / "WINDOWS" / "a.bmp");
    // Leaves c:\windows and comes back, so that the lists read the folder with a.bmp in it.
    component<platform::DirectoryListBox>(*path, "DirList")->setFolderText("c:\\");
    component<platform::DirectoryListBox>(*path, "DirList")->setFolderText("c:\\windows");
    component<platform::Label>(showSetup(), "LabelPath")->setText(QStringLiteral("c:\\windows"));
    browse([&](TFormPath& chooser) {
        pickDrive('e');
        EXPECT_EQ(errors.messages, std::vector<std::string>{"I/O error 21"});
        EXPECT_EQ(lineTexts(), std::vector<std::string>{"e:\\"});
        EXPECT_EQ(component<platform::DirectoryListBox>(chooser, "DirList")->folderText(), "e:\\");
        EXPECT_EQ(component<platform::DriveComboBox>(chooser, "DriveComboBox1")->drive(), 'E');
        EXPECT_EQ(component<platform::FileListBox>(chooser, "FileListBox1")->folderText(), "C:\\WINDOWS");
        EXPECT_EQ(component<platform::FileListBox>(chooser, "FileListBox1")->entries(),
                  std::vector<std::string>{"a.bmp"});
        QTest::mouseClick(component<QPushButton>(chooser, "ButtonOK"), Qt::LeftButton);
    });
    // Read after browse has returned, by which time OK has replaced the c:\windows set above.
    EXPECT_EQ(component<platform::Label>(*setup, "LabelPath")->text(), QStringLiteral("e:\\"))
        << "the root is what the chooser holds";
}

// The root line stays usable after a failure: a double click on it tries the drive again, and each
// failed try adds one more message.
TEST_F(DriveList, TheBareRootOpensOnceTheMediumIsThere)
{
    auto& chooser = showChooser();
    pickDrive('e');
    ASSERT_EQ(errors.messages, std::vector<std::string>{"I/O error 21"});
    doubleClickLine(0);
    EXPECT_EQ(errors.messages, (std::vector<std::string>{"I/O error 21", "I/O error 21"})) << "still no medium";

    // Files under the floppy folder stand for the medium being put in.
    makeFile(dataRoot.root() / "floppy" / "Scan" / "x.bmp");
    makeFile(dataRoot.root() / "floppy" / "titul.bmp");
    doubleClickLine(0);
    // Still the two messages from before, so this try reported nothing.
    EXPECT_EQ(errors.messages.size(), 2u);
    EXPECT_EQ(lineTexts(), (std::vector<std::string>{"e:\\", "scan"}));
    EXPECT_EQ(component<platform::FileListBox>(chooser, "FileListBox1")->folderText(), "E:\\");
    EXPECT_EQ(component<platform::FileListBox>(chooser, "FileListBox1")->entries(),
              std::vector<std::string>{"titul.bmp"});
}

TEST_F(DriveList, ADriveGoneFromTheTableReportsAndTheBoxShowsTheListsDriveAgain)
{
    auto& chooser = showChooser();
    // Removed after the chooser was shown, so the box still offers d: and the failure comes only
    // when it is picked.
    std::filesystem::remove(dataRoot.root() / "dosdevices" / "d:");
    pickDrive('d');
    EXPECT_EQ(errors.messages, std::vector<std::string>{"Invalid drive"});
    EXPECT_EQ(component<platform::DirectoryListBox>(chooser, "DirList")->folderText(), "c:\\windows");
    // The box had already switched to D by the pick; it must go back to the drive the folder list
    // still shows.
    EXPECT_EQ(component<platform::DriveComboBox>(chooser, "DriveComboBox1")->drive(), 'C');
}

// The opposite direction to picking: the folder list is set directly, and the box follows without
// the chooser having been shown.
TEST_F(DriveList, TheBoxFollowsTheFolderListsDrive)
{
    makeFolder(driveD() / "Fotky");
    component<platform::DirectoryListBox>(*path, "DirList")->setFolderText("d:\\fotky");
    EXPECT_EQ(component<platform::DriveComboBox>(*path, "DriveComboBox1")->drive(), 'D');
    component<platform::DirectoryListBox>(*path, "DirList")->setFolderText("c:\\windows");
    EXPECT_EQ(component<platform::DriveComboBox>(*path, "DriveComboBox1")->drive(), 'C');
    EXPECT_TRUE(errors.messages.empty());
}

} // namespace
} // namespace path_testing
