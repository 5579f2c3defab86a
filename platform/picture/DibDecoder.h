#pragma once

#include "platform/picture/ByteSource.h"
#include "platform/picture/DibImage.h"
#include "platform/picture/PixelWindow.h"

namespace platform {

// Decodes the part `window` of a checked image into 0xAARRGGBB in one pass.
// Uncompressed rows are read and checked only where they show (a bad index
// that never shows costs nothing); an RLE stream is run to its end so all of
// it is checked, and the pixels it skips stay transparent. A source shorter
// than the image makes the picture not valid.
Opacity decodeDibWindow(const DibImage& image, ByteSource& source, const PixelRect& window, const PixelTarget& target,
                        PictureKind kind);

} // namespace platform
