#pragma once

#include "platform/picture/ByteSource.h"
#include "platform/picture/DibImage.h"
#include "platform/picture/PixelWindow.h"

namespace platform {

// One image of an icon file: a device-independent bitmap (stored with twice its height, for the colours and the
// mask) and its 1-bit AND mask, whose set bits mark the transparent pixels.
struct IconImage {
    DibImage colours;
    bool hasMask = false;     // a 32-bit image may leave it out
    std::uint64_t maskAt = 0; // where its rows (bottom-up) lie in the file
    std::size_t maskStride = 0;
};

// Picks the image from the directory alone: the largest, then the deepest; PNG images are passed over. Only that
// image is read and checked, so an icon costs one image whatever its directory lists. No other image, an entry
// outside the file or a bad chosen image throws InvalidGraphic::iconNotValid().
IconImage readIcoFile(ByteSource& file);

// Decodes the part `window` of the image into the caller's memory. A 32-bit
// image with alpha uses its alpha; every other one its mask.
Opacity decodeIconWindow(const IconImage& icon, ByteSource& file, const PixelRect& window, const PixelTarget& target);

} // namespace platform
