#pragma once

#include "platform/picture/DibImage.h"
#include "platform/picture/PixelWindow.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace platform {

// The pixel phase: decodes the part `window` of a checked image (window
// inside the picture) into the caller's memory, converting straight to
// 0xAARRGGBB in one pass. Uncompressed images touch only the stored bytes of
// the window's rows and columns; an RLE stream is run to its end, so every
// index and cursor move in it is checked whatever the window. Pixels an RLE
// stream skips are left transparent, so the background shows through them.
//
// readStored, when given, supplies the stored bytes [at, at + count) of each
// uncompressed row part instead of reading them through `at` (a loader may
// read them from the file, leaving the mapping untouched).
using StoredBytesReader = std::function<const std::uint8_t*(const std::uint8_t* at, std::size_t count)>;
Opacity decodeDibWindow(const DibImage& image, const PixelRect& window, const PixelTarget& target,
                        PictureKind kind, const StoredBytesReader& readStored = {});

} // namespace platform
