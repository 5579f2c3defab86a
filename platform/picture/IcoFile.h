#pragma once

#include "platform/picture/ByteReader.h"
#include "platform/picture/DibImage.h"
#include "platform/picture/PixelWindow.h"

namespace platform {

// One image of an icon file: a device-independent bitmap (stored with twice
// its height, for the colours and the mask) and its 1-bit AND mask, whose set
// bits mark the transparent pixels.
struct IconImage {
    DibImage colours;
    Bytes mask; // rows bottom-up; empty when a 32-bit image leaves it out
    std::size_t maskStride = 0;
};

// Reads and checks an icon file and picks the image to show: the largest,
// then the deepest. Images stored as PNG are passed over; an icon with no
// other image, or with any image that is not valid, throws
// InvalidGraphic::iconNotValid().
IconImage readIcoFile(Bytes file);

// Decodes the part `window` of the image into the caller's memory. A 32-bit
// image with alpha uses its alpha; every other one its mask.
Opacity decodeIconWindow(const IconImage& icon, const PixelRect& window, const PixelTarget& target);

} // namespace platform
