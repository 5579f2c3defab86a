#pragma once

#include <cstdint>
#include <vector>

// A picture as the generator draws it: palette indices, or RGB pixels when
// the palette is empty. Row 0 is the top row.
namespace samples {

struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

struct Bitmap {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 8;            // 1, 4, 8 with a palette; 24 without
    std::vector<Colour> palette;
    std::vector<std::uint8_t> indices;  // width * height, for 1, 4 and 8
    std::vector<Colour> pixels;         // width * height, for 24

    static Bitmap indexed(int width, int height, int bitsPerPixel, std::vector<Colour> palette);
    static Bitmap trueColour(int width, int height);

    std::uint8_t& index(int x, int y) { return indices[static_cast<std::size_t>(y * width + x)]; }
    Colour& pixel(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

} // namespace samples
