#pragma once

#include "platform/picture/ByteSource.h"
#include "platform/picture/DibImage.h"

namespace platform {

// The header phase of a bitmap file: reads and checks the file header, the
// information header, the masks and the colour table, and makes sure that
// the pixel data they promise is in the file. Throws
// InvalidGraphic::bitmapNotValid() for anything else. Reads only the head of
// the file; the image tells where in `file` its pixels lie.
DibImage readBmpFile(ByteSource& file);

} // namespace platform
