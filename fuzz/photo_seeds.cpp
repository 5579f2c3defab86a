// Writes the photo fuzz targets' seeds with the formats' own encoders: small
// pictures in the layouts each reader knows, into FOLDER/<target>/.
#include "tools/writer/PhotoWriter.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

using namespace platform;

// Gives an opaque pixel that differs by column and row. For (1, 2) the parts are 16, 40 and 24, so
// the result is 0xFF102818. Nothing is masked: each part must stay below 256, which limits x to 15
// and y to 12, enough for the 16 by 12 seeds.
std::uint32_t pattern(int x, int y)
{
    return static_cast<std::uint32_t>(0xFF000000u | (x * 16) << 16 | (y * 20) << 8 | ((x + y) * 8));
}

std::uint32_t translucent(int x, int y)
{
    // Replaces the opaque top byte with an alpha that grows by column, from 0 at x = 0 to 240 at x
    // = 15. The cast comes before the shift because 128 << 24, reached at x = 8, no longer fits a
    // signed int.
    return (pattern(x, y) & 0xFFFFFFu) | static_cast<std::uint32_t>(x * 16) << 24;
}

void write(const std::filesystem::path& folder, const std::string& name, const std::string& bytes)
{
    // Succeeds when the folder already exists, so several seeds can share one and a second run
    // replaces the files.
    std::filesystem::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary) << bytes;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: photo_seeds FOLDER\n";
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const std::filesystem::path jpeg = root / "jpeg_fuzz";
    write(jpeg, "plain.jpg", encodeJpeg(16, 12, pattern));
    write(jpeg, "progressive-420.jpg", encodeJpeg(16, 12, pattern, {.progressive = true, .subsampled = true}));
    write(jpeg, "grey.jpg", encodeJpeg(16, 12, pattern, {.grayscale = true}));
    // Exif orientation 6 is a quarter turn, which swaps width and height; the 3 used below is a
    // half turn, which keeps them.
    write(jpeg, "turned.jpg", encodeJpeg(16, 12, pattern, {.orientation = 6, .bigEndianExif = true}));
    write(jpeg, "dated.jpg", encodeJpeg(16, 12, pattern, {.orientation = 3, .dateTaken = "2024:05:17 08:30:07"}));
    const std::filesystem::path png = root / "png_fuzz";
    write(png, "plain.png", encodePng(16, 12, pattern));
    write(png, "alpha.png", encodePng(16, 12, translucent, {.alpha = true}));
    write(png, "interlaced.png", encodePng(16, 12, pattern, {.interlaced = true}));
    const std::filesystem::path webp = root / "webp_fuzz";
    write(webp, "lossy.webp", encodeWebp(16, 12, pattern));
    write(webp, "lossless-alpha.webp", encodeWebp(16, 12, translucent, {.lossless = true, .alpha = true}));
    const std::filesystem::path gif = root / "gif_fuzz";
    GifFrame frame;
    // The frame is smaller than its screen and set off from the corner: it covers columns 3 to 12
    // and rows 2 to 10, leaving a border on all four sides.
    frame.screenWidth = 16;
    frame.screenHeight = 12;
    frame.width = 10;
    frame.height = 9;
    frame.left = 3;
    frame.top = 2;
    frame.palette = {0x000000, 0xFF0000, 0x00FF00, 0xFFFFFF};
    // The remainder keeps each index within the four palette entries.
    const auto index = [](int x, int y) { return (x + y) % 4; };
    write(gif, "frame.gif", encodeGif(frame, index));
    frame.interlaced = true;
    // The same frame is reused, so size and palette carry over; now the pixels of index 2, such as
    // (1, 1), are the transparent ones.
    frame.transparentIndex = 2;
    write(gif, "interlaced.gif", encodeGif(frame, index));
    const std::filesystem::path heif = root / "heif_fuzz";
    // One seed for each codec, since the HEIF target tries both kinds on every input.
    write(heif, "plain.heic", encodeHeif(16, 12, pattern, HeifCodec::Hevc));
    write(heif, "plain.avif", encodeHeif(16, 12, pattern, HeifCodec::Av1));
    write(heif, "dated.heic", encodeHeif(16, 12, pattern, HeifCodec::Hevc, 90, "2024:05:17 08:30:07"));
    return 0;
}
