/*
 * Runs the bitmap decoder on bytes held in a string, so that tests need no file on disk, and
 * overwrites little-endian fields in such strings. Decoding reads the headers first, works out
 * from the picture's size which part a screen would show, then fills a pixel buffer of just that
 * size from the same source.
 */
#include "tests/picture/DecodeInMemory.h"

#include "platform/picture/BmpFile.h"
#include "platform/picture/DibDecoder.h"

namespace picture_testing {

Decoded decodeBmpBytes(const std::string& file, int screenWidth, int screenHeight)
{
    platform::MemorySource bytes({reinterpret_cast<const std::uint8_t*>(file.data()), file.size()});
    const platform::DibImage image = platform::readBmpFile(bytes);
    Decoded decoded;
    decoded.pictureWidth = image.width;
    decoded.pictureHeight = image.height;
    decoded.window = platform::visiblePart(image.width, image.height, screenWidth, screenHeight);
    // Filled with a value no decoder writes, so untouched pixels show.
    decoded.pixels.assign(static_cast<std::size_t>(decoded.window.area()), 0x12345678u);
    decoded.opacity = platform::decodeDibWindow(
        image, bytes, decoded.window, {decoded.pixels.data(), decoded.window.width}, platform::PictureKind::Bitmap);
    return decoded;
}

// The at() call throws std::out_of_range past the end, so a patch changes existing bytes and never
// grows the string.
void patch16(std::string& file, std::size_t offset, std::uint16_t value)
{
    for (int i = 0; i < 2; ++i)
        file.at(offset + static_cast<std::size_t>(i)) = static_cast<char>(value >> (8 * i));
}

void patch32(std::string& file, std::size_t offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        file.at(offset + static_cast<std::size_t>(i)) = static_cast<char>(value >> (8 * i));
}

} // namespace picture_testing
