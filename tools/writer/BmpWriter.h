#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// Writes Windows and OS/2 bitmap files: the sample pictures, test fixtures and
// benchmark inputs. Invalid combinations throw std::invalid_argument; the
// writer never produces a file that its own description does not promise.
namespace platform {

// The information header, by its size in bytes.
enum class BmpHeader : std::uint32_t {
    Os2Core = 12, // BITMAPCOREHEADER: 16-bit sizes, 3-byte palette entries
    Info = 40,    // BITMAPINFOHEADER
    InfoV2 = 52,  // with the colour masks inside the header
    InfoV3 = 56,  // with the alpha mask too
    V4 = 108,
    V5 = 124,
};

enum class BmpCompression : std::uint32_t { None = 0, Rle8 = 1, Rle4 = 2, BitFields = 3 };
enum class BmpRowOrder { BottomUp, TopDown };

struct BmpMasks {
    std::uint32_t red = 0;
    std::uint32_t green = 0;
    std::uint32_t blue = 0;
    std::uint32_t alpha = 0;
};

struct BmpLayout {
    int width = 1;
    int height = 1;
    int bitsPerPixel = 24; // 1, 4, 8 (palette), 16, 24, 32
    BmpHeader header = BmpHeader::Info;
    BmpCompression compression = BmpCompression::None;
    BmpRowOrder rowOrder = BmpRowOrder::BottomUp;
    // 0xRRGGBB entries, written as the colour table (its length is the
    // colours-used field, so a short palette is written short).
    std::vector<std::uint32_t> palette;
    // For BitFields; all zero means 5-5-5 at 16 bits and 8-8-8 at 32.
    BmpMasks masks;
};

// The pixel at (x, y), y counted from the top: a palette index at 1 to 8 bits
// per pixel, 0xAARRGGBB otherwise. Plain 32-bit pixels keep the alpha byte in
// their fourth byte, as icons want it; 16-bit and 24-bit ones drop it.
using BmpPixelSource = std::function<std::uint32_t(int x, int y)>;

std::string encodeBmp(const BmpLayout& layout, const BmpPixelSource& pixel);
// From a buffer of width * height pixels, top row first, valued as above.
std::string encodeBmp(const BmpLayout& layout, const std::vector<std::uint32_t>& topDownPixels);
// Streams the file, so pictures far larger than memory can be written.
void writeBmp(std::ostream& out, const BmpLayout& layout, const BmpPixelSource& pixel);
void writeBmpFile(const std::filesystem::path& file, const BmpLayout& layout, const BmpPixelSource& pixel);

// The headers and colour table of a bitmap, around pixel data given as it is to
// stand in the file (hand-made RLE streams, deliberately broken data).
std::string encodeBmpAroundPixelData(const BmpLayout& layout, std::string_view pixelData);

// Where the pixel data starts in the file the writer makes for a bitmap.
std::size_t bmpPixelDataOffset(const BmpLayout& layout);
// Bytes per stored row of an uncompressed bitmap, padding included.
std::size_t bmpRowStride(int width, int bitsPerPixel);

} // namespace platform
