#pragma once

// The pictures the start-up and tick benchmarks show: bitmaps of one colour
// and photos (JPEG, PNG, WebP, HEIC, by each format's own encoder) with a
// patch of that colour in the middle, so that the screen watcher sees them
// arrive however they are scaled. Written once per kind, when first asked.
#include "bench/ScreenStage.h"
#include "tests/support/Bitmaps.h"
#include "tools/writer/PhotoWriter.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace screen_bench {

struct PictureKind {
    std::string name;
    std::string extension;
    int width = 0;
    int height = 0;

    bool bitmap() const { return extension == "BMP"; }
};

inline std::vector<PictureKind> pictureKinds()
{
    return {{"bmp-64x48", "BMP", 64, 48},         {"bmp-1920x1080", "BMP", 1920, 1080},
            {"bmp-6000x4000", "BMP", 6000, 4000}, {"jpeg-24mp", "JPG", 6000, 4000},
            {"png-12mp", "PNG", 4000, 3000},      {"webp-12mp", "WEBP", 4000, 3000},
            {"heic-12mp", "HEIC", 4000, 3000}};
}

// Whether (x, y) is in the square of the picture colour, 128 pixels a side, centred on (centreX, centreY).
inline bool inPatch(int x, int y, int centreX, int centreY)
{
    constexpr int half = 64;
    return std::abs(x - centreX) < half && std::abs(y - centreY) < half;
}

// What a photo's colours change like: slow gradients under a fine grain, so that each encoder works as hard as
// on a camera's picture. Squares of the picture colour in the middle, and where the screen's centre falls when
// a larger picture is shown unscaled from its top-left corner, as nsxiv does.
inline std::uint32_t grainyPhotoPixel(int x, int y, int width, int height)
{
    if (inPatch(x, y, width / 2, height / 2) || inPatch(x, y, fullHd.width / 2, fullHd.height / 2) ||
        inPatch(x, y, ultraHd.width / 2, ultraHd.height / 2))
        return 0xFF000000u | pictureColour;
    std::uint32_t grain = static_cast<std::uint32_t>(x) * 0x9E3779B1u + static_cast<std::uint32_t>(y) * 0x85EBCA77u;
    grain ^= grain >> 15;
    grain *= 0x2C1B3C6Du;
    grain ^= grain >> 12;
    const auto channel = [grain](int level, int shift) {
        return static_cast<std::uint32_t>(std::clamp(level + static_cast<int>((grain >> shift) % 24) - 12, 0, 255));
    };
    const int across = x * 255 / width, down = y * 255 / height;
    return 0xFF000000u | channel(40 + across * 3 / 4, 0) << 16 | channel(230 - down * 3 / 4, 8) << 8 |
           channel((across + down) / 2, 16);
}

inline std::string pictureBytes(const PictureKind& kind)
{
    const int w = kind.width, h = kind.height;
    const platform::PhotoPixelSource pixel = [w, h](int x, int y) { return grainyPhotoPixel(x, y, w, h); };
    if (kind.bitmap())
        return testing_support::solidBmp(w, h, pictureColour);
    if (kind.extension == "JPG") {
        platform::JpegOptions options;
        options.quality = 90;
        options.subsampled = true; // as cameras store it
        return platform::encodeJpeg(w, h, pixel, options);
    }
    if (kind.extension == "PNG")
        return platform::encodePng(w, h, pixel);
    if (kind.extension == "WEBP")
        return platform::encodeWebp(w, h, pixel);
    return platform::encodeHeif(w, h, pixel, platform::HeifCodec::Hevc);
}

// The pictures' files in one folder, each written when first asked for.
class PictureFiles {
public:
    explicit PictureFiles(std::filesystem::path folder) : folder_(std::move(folder))
    {
        std::filesystem::create_directories(folder_);
    }

    const std::filesystem::path& file(const PictureKind& kind)
    {
        auto found = files_.find(kind.name);
        if (found == files_.end()) {
            const auto path = folder_ / (kind.name + "." + kind.extension);
            std::ofstream(path, std::ios::binary) << pictureBytes(kind);
            found = files_.emplace(kind.name, path).first;
        }
        return found->second;
    }

    // A hard link to the kind's file under `name` in `folder` (the same file system): no copy of a large file.
    std::filesystem::path linkAs(const PictureKind& kind, const std::filesystem::path& folder, const std::string& name)
    {
        std::filesystem::create_directories(folder);
        const auto link = folder / name;
        std::filesystem::remove(link);
        std::filesystem::create_hard_link(file(kind), link);
        return link;
    }

private:
    std::filesystem::path folder_;
    std::map<std::string, std::filesystem::path> files_;
};

// How far the colour on the screen may stray from the picture's: lossy encoders round it, and so do the viewers'
// scalers, even over one flat colour.
constexpr int colourTolerance = 6;

} // namespace screen_bench
