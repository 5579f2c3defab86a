/*
 * Fills a combo box with the drives of the Application's file system and keeps it in step with a
 * DirectoryListBox. A pick goes to the list's openDrive(); the list's folderOpened comes back
 * through followDirList(), which shows the drive the list is on. drives_ and the box's items are
 * filled in the same order, so one index serves both.
 */
#include "platform/widgets/DriveComboBox.h"

#include "platform/widgets/Application.h"
#include "platform/widgets/DirectoryListBox.h"
#include "platform/widgets/DrivePictures.h"
#include "platform/widgets/Handler.h"

#include <QShowEvent>

#include <cctype>

namespace platform {

DriveComboBox::DriveComboBox(QWidget* parent) : QComboBox(parent)
{
    setIconSize(QSize(drivePictureWidth, drivePictureHeight));
    // Only the user's pick opens a drive; the box showing another drive because the folder list moved must not.
    connect(this, &QComboBox::activated, this, &DriveComboBox::drivePicked);
    refresh();
}

void DriveComboBox::setDirList(DirectoryListBox* list)
{
    if (dirList_)
        disconnect(dirList_, nullptr, this, nullptr);
    dirList_ = list;
    if (list) {
        connect(list, &DirectoryListBox::folderOpened, this, &DriveComboBox::followDirList);
        followDirList();
    }
}

void DriveComboBox::setHostInfo(const MountTable* mounts, const DeviceInfo* devices)
{
    mounts_ = mounts ? mounts : &hostMounts_;
    devices_ = devices ? devices : &hostDevices_;
    refresh();
}

void DriveComboBox::refresh()
{
    // Read before drives_ is replaced, since drive() looks the current index up in it.
    const char shown = drive();
    drives_ = listDrives(Application::current().fileSystem().drives(), *mounts_, *devices_);
    clear();
    for (const DriveEntry& entry : drives_)
        addItem(drivePicture(entry.kind), QString::fromStdString(entry.text), QChar(entry.letter));
    // The drive shown stays shown; with none, as on the first call, the linked list's drive is
    // taken, or else the file system's current one. A letter not found gives -1, which leaves the
    // box without a selection.
    if (shown != '\0')
        setCurrentIndex(indexOf(shown));
    else if (dirList_)
        setCurrentIndex(indexOf(dirList_->folder().drive));
    else
        setCurrentIndex(indexOf(Application::current().fileSystem().currentDrive()));
}

char DriveComboBox::drive() const
{
    const int index = currentIndex();
    if (index < 0 || index >= static_cast<int>(drives_.size()))
        return '\0';
    return drives_[static_cast<std::size_t>(index)].letter;
}

void DriveComboBox::setDrive(char letter)
{
    letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    if (indexOf(letter) < 0)
        refresh();
    setCurrentIndex(indexOf(letter));
}

void DriveComboBox::showEvent(QShowEvent* event)
{
    // Spontaneous shows come from the window system, as when a minimized window is restored, and
    // read nothing again.
    if (!event->spontaneous()) {
        refresh();
        followDirList();
    }
    QComboBox::showEvent(event);
}

void DriveComboBox::drivePicked(int index)
{
    if (index < 0 || index >= static_cast<int>(drives_.size()) || !dirList_)
        return;
    // Copied out because openDrive() can emit folderOpened, which may lead through setDrive() to a
    // refresh() that replaces drives_.
    const char letter = drives_[static_cast<std::size_t>(index)].letter;
    runHandler([&] { dirList_->openDrive(letter); });
    // A drive that could not be opened at all leaves the list where it was,
    // and the box shows that list's drive again.
    followDirList();
}

void DriveComboBox::followDirList()
{
    if (dirList_)
        setDrive(dirList_->folder().drive);
}

int DriveComboBox::indexOf(char letter) const
{
    for (std::size_t i = 0; i < drives_.size(); ++i) {
        if (drives_[i].letter == letter)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace platform
