#pragma once

#include "platform/picture/ByteSource.h"
#include "platform/picture/DibImage.h"
#include "platform/picture/PixelWindow.h"

#include <cstdint>

namespace platform {

// Runs the whole RLE8 or RLE4 stream, checking every index and cursor move (a run past the row, a delta or
// end-of-line past the last row, an early end), and writes the pixels inside `window`; those it skips are 0.
// Returns how many window pixels it painted. The stream is read a part at a time, never whole.
std::int64_t decodeRleWindow(const DibImage& image, ByteSource& source, const PixelRect& window,
                             const PixelTarget& target, PictureKind kind);

} // namespace platform
