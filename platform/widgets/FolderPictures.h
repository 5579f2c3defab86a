#pragma once

#include "platform/files/FolderList.h"

#include <QPixmap>

namespace platform {

// The small pictures of a folder list's line kinds, drawn here rather than taken from files.
inline constexpr int folderPictureWidth = 16;
inline constexpr int folderPictureHeight = 14;

QPixmap folderPicture(FolderLineKind kind);

} // namespace platform
