/*
 * Builds the drives, mounts and windows that the chooser tests work on, and turns user actions
 * into simulated mouse events on its lists. The constructor's order matters: the drive table and
 * current folder are in place before the program starts, and the drive list gets its hand-made
 * mounts once the windows exist. The destructor undoes this in reverse. Tests find a row with
 * lineOf() and pass it to the click helpers, usually within an action run by browse().
 */
#include "tests/dialogs/PathFixture.h"

#include "tests/support/Components.h"
#include "tests/support/DriveHostInfo.h"
#include "tests/support/ModalDriver.h"

#include <QEvent>
#include <QTest>
#include <QTimer>

#include <QAbstractItemView>

#include <algorithm>
#include <cctype>

namespace path_testing {

using testing_support::component;

// Looks the label up by device number, for example "8:2" for drive_c. No entry gives nullopt,
// which is distinct from an empty label.
std::optional<std::string> HandMadeDevices::label(const platform::MountEntry& mount) const
{
    const auto found = labels.find(mount.device);
    if (found == labels.end())
        return std::nullopt;
    return found->second;
}

bool HandMadeDevices::isRemovable(const platform::MountEntry& mount) const
{
    return std::find(removable.begin(), removable.end(), mount.device) != removable.end();
}

// The form becomes the parent as well as the watched object, so the counter cannot outlive it.
ShowCounter::ShowCounter(platform::Form* form) : QObject(form), form_(form) { form->installEventFilter(this); }

bool ShowCounter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == form_ && event->type() == QEvent::Show) {
        ++shown;
        // Closing waits for the event loop, so that the showing in progress can finish first. The
        // form is the timer's context and is captured directly, so the call does not depend on the
        // counter still existing.
        QTimer::singleShot(0, form_, [form = form_] { form->close(); });
    }
    // Passes the event on, so the window behaves as it would unwatched.
    return false;
}

PathFixture::PathFixture() : previousFolder(std::filesystem::current_path())
{
    const auto table = dataRoot.root() / "dosdevices";
    for (const char* drive : {"h:", "z:"})
        std::filesystem::remove(table / drive);
    std::filesystem::create_directory(driveD());
    // A relative target is resolved from the link's own folder: "../disk_d" in dosdevices means
    // disk_d in the data root.
    std::filesystem::create_directory_symlink("../disk_d", table / "d:");
    // The target is deliberately not created; a link may point to nothing, and that makes e: a
    // drive without a medium.
    std::filesystem::create_directory_symlink("../floppy", table / "e:");
    std::filesystem::current_path(driveC() / "WINDOWS");

    // Links in the path are resolved, since a real mount table lists resolved mount points.
    const auto root = std::filesystem::canonical(dataRoot.root());
    // The fourth field is the device number, the key used for the labels and removable devices
    // below.
    mounts.entries = {{"/", "ext4", "/dev/sda1", "8:1"},
                      {(root / "drive_c").string(), "ext4", "/dev/sda2", "8:2"},
                      {(root / "disk_d").string(), "nfs4", "Server:/Bilder", "0:50"},
                      {(root / "floppy").string(), "vfat", "/dev/sdb", "8:16"}};
    devices.labels = {{"8:2", "SYSTÉM"}};
    devices.removable = {"8:16"};

    startApplication();
    makeForms();
    setup = &forms->setup();
    path = &forms->path();
    testing_support::DriveHostInfo::give(*component<platform::DriveComboBox>(*path, "DriveComboBox1"), &mounts,
                                         &devices);
}

PathFixture::~PathFixture()
{
    // The windows go while the hand-made mounts they were given are there.
    endProgram();
    std::filesystem::current_path(previousFolder);
}

void PathFixture::makeFolder(const std::filesystem::path& folder) const { std::filesystem::create_directories(folder); }

// Two bytes are enough, as the lists select files by name.
void PathFixture::makeFile(const std::filesystem::path& file) const { testing_support::writeFile(file, "BM"); }

TFormPath& PathFixture::showChooser()
{
    showActive(*path);
    return *path;
}

void PathFixture::browse(const std::function<void(TFormPath&)>& action)
{
    bool ran = false;
    // Registered before the press, which returns only after the chooser has closed; the captured
    // references stay valid until then.
    testing_support::onNextModal<TFormPath>([&](TFormPath& chooser) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&chooser));
        ran = true;
        action(chooser);
    });
    QTest::mouseClick(component<QPushButton>(*setup, "ButtonPath"), Qt::LeftButton);
    EXPECT_TRUE(ran) << "the chooser did not come up";
    EXPECT_FALSE(path->isVisible());
}

void PathFixture::clickLine(int row)
{
    auto* list = component<platform::DirectoryListBox>(*path, "DirList");
    // Also catches the -1 that lineOf() returns for an unknown text. The assertion leaves only
    // this helper, and the calling test runs on.
    ASSERT_GE(row, 0);
    ASSERT_LT(row, list->count());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

void PathFixture::doubleClickLine(int row)
{
    auto* list = component<platform::DirectoryListBox>(*path, "DirList");
    ASSERT_GE(row, 0);
    ASSERT_LT(row, list->count());
    // Taken once, before the first click, so both clicks hit the same spot.
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

void PathFixture::pickDrive(char letter)
{
    auto* combo = component<platform::DriveComboBox>(*path, "DriveComboBox1");
    const auto& drives = combo->drives();
    // Entries carry upper-case letters, so 'd' is compared as 'D'. The cast to unsigned char is
    // needed because toupper is undefined for negative values.
    const auto found = std::find_if(drives.begin(), drives.end(), [&](const platform::DriveEntry& entry) {
        return entry.letter == static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    });
    ASSERT_NE(found, drives.end()) << "no drive " << letter << " in the list";
    combo->showPopup();
    auto* view = combo->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    // The rows follow the order of drives(), so the distance from its start is the row: with c, d
    // and e, drive d is row 1.
    const QModelIndex index = view->model()->index(static_cast<int>(found - drives.begin()), 0);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    ASSERT_FALSE(view->window()->isVisible()) << "the drive list did not close";
}

std::vector<std::string> PathFixture::lineTexts() const
{
    std::vector<std::string> texts;
    for (int row = 0; row < component<platform::DirectoryListBox>(*path, "DirList")->count(); ++row)
        texts.push_back(component<platform::DirectoryListBox>(*path, "DirList")->item(row)->text().toStdString());
    return texts;
}

// Compares the whole text and its case, returning the first matching row or -1 if there is none.
int PathFixture::lineOf(const std::string& text) const
{
    const auto texts = lineTexts();
    const auto found = std::find(texts.begin(), texts.end(), text);
    return found == texts.end() ? -1 : static_cast<int>(found - texts.begin());
}

} // namespace path_testing
