#pragma once

#include "platform/picture/PixelWindow.h"

#include <cstdint>

namespace platform {

// Settles the alpha of straight (not premultiplied) ARGB pixels that a
// picture with an alpha channel produced. Alpha that is 0 everywhere is taken
// for an unused channel, as many writers leave it, and the pixels are made
// opaque; otherwise they are premultiplied.
// A straight 0xAARRGGBB pixel premultiplied by its alpha, rounded.
std::uint32_t premultipliedPixel(std::uint32_t argb);

Opacity finishAlpha(int width, int height, const PixelTarget& target);

} // namespace platform
