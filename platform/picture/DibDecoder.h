#pragma once

#include "platform/picture/ByteSource.h"
#include "platform/picture/DibImage.h"
#include "platform/picture/PixelWindow.h"

namespace platform {

// Decodes `window` of a checked image into 0xAARRGGBB in one pass. Uncompressed rows are read and checked only
// where they show (a bad hidden index costs nothing); RLE runs to its end so all of it is checked, skipped pixels
// left transparent. A source shorter than the image is not valid.
Opacity decodeDibWindow(const DibImage& image, ByteSource& source, const PixelRect& window, const PixelTarget& target,
                        PictureKind kind);

} // namespace platform
