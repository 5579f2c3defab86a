#pragma once

#include "platform/picture/ByteSource.h"
#include "platform/picture/DibImage.h"
#include "platform/picture/PixelWindow.h"

#include <cstdint>

namespace platform {

// Runs a whole RLE8 or RLE4 stream, checking every palette index and every
// cursor move (a run past the row's end, a delta or end-of-line past the last
// row, data that ends before the picture does), and writes the pixels that
// fall inside `window` to `target`. Pixels of the window the stream skips
// are set to 0. Returns how many pixels of the window were painted. The
// stream is read from `source` a part at a time, so it is never held whole.
std::int64_t decodeRleWindow(const DibImage& image, ByteSource& source, const PixelRect& window,
                             const PixelTarget& target, PictureKind kind);

} // namespace platform
