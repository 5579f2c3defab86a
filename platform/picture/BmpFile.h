#pragma once

#include "platform/picture/ByteSource.h"
#include "platform/picture/DibImage.h"

namespace platform {

// A bitmap file's head: file and information headers, masks, colour table, and that the pixel data they promise is
// in the file; otherwise throws InvalidGraphic::bitmapNotValid(). The image tells where its pixels lie.
DibImage readBmpFile(ByteSource& file);

} // namespace platform
