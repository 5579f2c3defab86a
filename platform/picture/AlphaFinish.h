#pragma once

#include "platform/picture/PixelWindow.h"

#include <cstdint>

namespace platform {

// A straight 0xAARRGGBB pixel premultiplied by its alpha, rounded.
std::uint32_t premultipliedPixel(std::uint32_t argb);

// Settles straight ARGB from a picture with an alpha channel: alpha 0 everywhere is an unused channel, as many
// writers leave it, so the pixels become opaque; otherwise they are premultiplied.
Opacity finishAlpha(int width, int height, const PixelTarget& target);

} // namespace platform
