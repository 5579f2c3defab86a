#pragma once

#include "platform/files/FolderList.h"

#include <QPixmap>

namespace platform {

// The small pictures of a folder list's lines, drawn here rather than taken
// from files: an open folder, the folder that is open now (a sheet in it), and
// a closed folder.
inline constexpr int folderPictureWidth = 16;
inline constexpr int folderPictureHeight = 14;

QPixmap folderPicture(FolderLineKind kind);

} // namespace platform
