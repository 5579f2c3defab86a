#pragma once

#include "platform/files/DriveList.h"

#include <QPixmap>

namespace platform {

// The small pictures of a drive list's kinds, drawn here rather than taken from files.
inline constexpr int drivePictureWidth = 16;
inline constexpr int drivePictureHeight = 14;

QPixmap drivePicture(DriveKind kind);

} // namespace platform
