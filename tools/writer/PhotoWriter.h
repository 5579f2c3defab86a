#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Writes photo files with each format's own library encoder: fixtures for the
// tests, seeds for the fuzz targets and inputs for the benchmarks. Shares no
// code with the readers. Failures throw std::runtime_error.
namespace platform {

// The pixel at (x, y), y counted from the top, as straight 0xAARRGGBB.
using PhotoPixelSource = std::function<std::uint32_t(int x, int y)>;

struct JpegOptions {
    int quality = 95;
    bool progressive = false;
    bool grayscale = false;
    bool cmyk = false;       // Adobe's inverted CMYK, as Photoshop writes it (no black ink)
    bool subsampled = false; // 4:2:0 chroma, as cameras store it; 4:4:4 otherwise
    int orientation = 0;     // 1 to 8: an EXIF block with that Orientation tag; 0: none
    std::string dateTaken;   // not empty: an EXIF DateTimeOriginal of this text ("2024:05:17 08:30:00")
    bool bigEndianExif = false;
    int extraScans = 0; // progressive: the last scan (with its tables) written again this many times
};
std::string encodeJpeg(int width, int height, const PhotoPixelSource& pixel, const JpegOptions& options = {});
// The number of scans (start-of-scan markers) in a JPEG file.
int jpegScanCount(const std::string& file);

struct PngOptions {
    bool alpha = false;
    bool interlaced = false;
};
std::string encodePng(int width, int height, const PhotoPixelSource& pixel, const PngOptions& options = {});

struct WebpOptions {
    bool lossless = false;
    bool alpha = false;
    int quality = 90;
};
std::string encodeWebp(int width, int height, const PhotoPixelSource& pixel, const WebpOptions& options = {});

// A GIF of one frame: the palette's 0xRRGGBB colours (2 to 256, a power of
// two), the frame at (left, top) of the logical screen, its pixels given as
// palette indices.
struct GifFrame {
    int screenWidth = 1;
    int screenHeight = 1;
    int left = 0;
    int top = 0;
    int width = 1;
    int height = 1;
    bool interlaced = false;
    int transparentIndex = -1;
    std::vector<std::uint32_t> palette{0x000000, 0xFFFFFF};
};
std::string encodeGif(const GifFrame& frame, const std::function<int(int x, int y)>& index);
// The same, every pixel index 0, its codes written here a run at a time
// rather than pixel by pixel through giflib: a frame of billions of pixels in
// a few megabytes and milliseconds. The frame's palette is its first two
// colours.
std::string encodeFlatGif(const GifFrame& frame);

// HEIC (HEVC) or AVIF (AV1) through libheif's encoders; a date taken that is not empty goes into an Exif block.
enum class HeifCodec { Hevc, Av1 };
std::string encodeHeif(int width, int height, const PhotoPixelSource& pixel, HeifCodec codec, int quality = 90,
                       const std::string& dateTaken = {});
// A HEIC grid of columns x rows cells that all show one coded tile, square
// and `tileSide` pixels a side (HEVC through libheif), written box by box:
// libheif 1.15 writes no grids. The image is the whole grid.
std::string encodeHeifGrid(int tileSide, int columns, int rows, const PhotoPixelSource& tilePixel);

} // namespace platform
