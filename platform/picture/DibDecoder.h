#pragma once

#include "platform/picture/ByteSource.h"
#include "platform/picture/DibImage.h"
#include "platform/picture/PixelWindow.h"

namespace platform {

// The pixel phase: decodes the part `window` of a checked image (window
// inside the picture) into the caller's memory, converting straight to
// 0xAARRGGBB in one pass. Uncompressed images read only the stored bytes of
// the window's rows and columns from `source`, and only their palette
// indices are checked: an index past the colour table where it shows makes
// the picture not valid, one that never shows costs nothing. An RLE stream
// is run to its end, so every index and cursor move in it is checked
// whatever the window. Pixels an RLE stream skips are left transparent, so
// the background shows through them. A source that has become shorter than
// the image makes the picture not valid.
Opacity decodeDibWindow(const DibImage& image, ByteSource& source, const PixelRect& window, const PixelTarget& target,
                        PictureKind kind);

} // namespace platform
