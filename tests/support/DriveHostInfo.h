#pragma once

#include "platform/files/DeviceInfo.h"
#include "platform/files/MountTable.h"
#include "platform/widgets/DriveComboBox.h"

namespace testing_support {

// Gives a drive list hand-made mounts and device labels instead of the host's.
// Not owned: they must outlive the box. Null restores the host's.
class DriveHostInfo {
public:
    static void give(platform::DriveComboBox& box, const platform::MountTable* mounts,
                     const platform::DeviceInfo* devices)
    {
        box.setHostInfo(mounts, devices);
    }
};

} // namespace testing_support
