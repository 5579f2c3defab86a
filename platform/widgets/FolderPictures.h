#pragma once

#include "platform/files/FolderList.h"

#include <QPixmap>

namespace platform {

// A folder list's small pictures, drawn here rather than taken from files: open,
// open now (a sheet in it) and closed.
inline constexpr int folderPictureWidth = 16;
inline constexpr int folderPictureHeight = 14;

QPixmap folderPicture(FolderLineKind kind);

} // namespace platform
