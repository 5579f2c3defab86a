#pragma once

#include "platform/picture/ByteReader.h"
#include "platform/picture/DibImage.h"

namespace platform {

// The header phase of a bitmap file: reads and checks the file header, the
// information header, the masks and the colour table, and makes sure that
// the pixel data they promise is in the file. Throws
// InvalidGraphic::bitmapNotValid() for anything else. The image refers into
// `file`, which must outlive it.
DibImage readBmpFile(Bytes file);

} // namespace platform
