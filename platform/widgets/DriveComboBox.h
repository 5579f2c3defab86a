#pragma once

#include "platform/files/DeviceInfo.h"
#include "platform/files/DriveList.h"
#include "platform/files/MountTable.h"

#include <QComboBox>
#include <QPointer>

#include <vector>

namespace testing_support {
class DriveHostInfo;
}

namespace platform {

class DirectoryListBox;

// The drive table's drives, a to z, each with its kind's picture and its text, read again at each show.
// Picking one opens its current folder in the linked folder list; the box follows that list's drive.
class DriveComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit DriveComboBox(QWidget* parent = nullptr);

    // The folder list that a pick opens in; not owned, may be null.
    void setDirList(DirectoryListBox* list);

    // Reads the drive table again.
    void refresh();
    const std::vector<DriveEntry>& drives() const { return drives_; }
    // The drive shown, upper case; '\0' when none.
    char drive() const;
    // Shows a drive without opening it; one not in the list is looked up again.
    void setDrive(char letter);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Tests give their own mount table and device info: the host's cannot be
    // arranged, and the chooser's description makes the box, so no constructor can take them.
    friend class testing_support::DriveHostInfo;
    // Where kinds and labels are looked up. Not owned; null restores the host's.
    void setHostInfo(const MountTable* mounts, const DeviceInfo* devices);

    void drivePicked(int index);
    void followDirList();
    int indexOf(char letter) const;

    MountInfoFile hostMounts_;
    HostDeviceInfo hostDevices_;
    const MountTable* mounts_ = &hostMounts_;
    const DeviceInfo* devices_ = &hostDevices_;
    QPointer<DirectoryListBox> dirList_;
    std::vector<DriveEntry> drives_;
};

} // namespace platform
