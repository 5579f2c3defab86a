#pragma once

#include "platform/picture/DibImage.h"

#include <cstdint>
#include <functional>

namespace platform {

// Converts `count` pixels of a stored row, from pixel firstX on, to
// 0xAARRGGBB (alpha 0xFF unless the masks carry alpha; not premultiplied).
using RowDecoder = std::function<void(const std::uint8_t* row, int firstX, int count, std::uint32_t* out)>;

// The row decoder for an uncompressed image's bit depth and masks.
RowDecoder rowDecoderFor(const DibImage& image);

} // namespace platform
