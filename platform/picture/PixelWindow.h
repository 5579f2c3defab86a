#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// A part of a picture, in picture pixels from its top-left corner.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool isEmpty() const { return width <= 0 || height <= 0; }
    std::int64_t area() const { return isEmpty() ? 0 : std::int64_t{width} * height; }
    bool operator==(const PixelRect&) const = default;
};

// Memory the caller owns for a window's pixels: 32-bit 0xAARRGGBB words, the
// window's top-left pixel first, rows strideInPixels apart.
struct PixelTarget {
    std::uint32_t* pixels = nullptr;
    std::ptrdiff_t strideInPixels = 0;

    std::uint32_t* row(int y) const { return pixels + y * strideInPixels; }
};

// Opaque: every pixel written is 0xFFRRGGBB. Transparent: some are not, and
// the pixels are premultiplied ARGB (0 where nothing was drawn).
enum class Opacity { Opaque, Transparent };

// The part of a picture that shows when it is drawn unscaled and centred on a screen: at offsets (screen - picture)
// div 2, the division truncating toward zero, so an odd excess cuts one pixel more on the right and bottom.
PixelRect visiblePart(int pictureWidth, int pictureHeight, int screenWidth, int screenHeight);

} // namespace platform
