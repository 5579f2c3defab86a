#pragma once

#include "platform/picture/PixelWindow.h"

#include <cstdint>
#include <string>
#include <vector>

namespace picture_testing {

// A bitmap file's bytes run through both phases of the decoder, for the part
// a screen of the given size shows (the whole picture by default).
struct Decoded {
    int pictureWidth = 0;
    int pictureHeight = 0;
    platform::PixelRect window;
    platform::Opacity opacity = platform::Opacity::Opaque;
    std::vector<std::uint32_t> pixels; // window.width * window.height, top row first

    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * window.width + x)]; }
};

constexpr int wholePicture = 1 << 30;

Decoded decodeBmpBytes(const std::string& file, int screenWidth = wholePicture, int screenHeight = wholePicture);

// Little-endian patches of a file's fields, for making broken fixtures.
void patch16(std::string& file, std::size_t offset, std::uint16_t value);
void patch32(std::string& file, std::size_t offset, std::uint32_t value);

} // namespace picture_testing
