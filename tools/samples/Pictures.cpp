/*
 * Builds seven bitmaps in memory, each from a BmpLayout and a small function that gives a pixel's
 * palette index or colour from its coordinates alone. encodeBmp asks that function for the pixels
 * and returns the finished bytes, which drawSamplePictures pairs with a file name. Between them
 * they cover 1, 4, 8 and 24 bits, RLE8 and the OS/2 header.
 */
#include "tools/samples/Pictures.h"

#include "tools/writer/BmpWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace samples {

namespace {
using platform::BmpCompression;
using platform::BmpHeader;
using platform::BmpLayout;

constexpr double pi = 3.14159265358979323846;

// Clamped first, because converting a double outside the target's range is undefined; fractions
// are dropped, so 127.5 gives 127.
std::uint32_t channel(double value) { return static_cast<std::uint32_t>(std::clamp(value, 0.0, 255.0)); }

std::uint32_t rgb(double red, double green, double blue)
{
    return channel(red) << 16 | channel(green) << 8 | channel(blue);
}

// A colour wheel position 0..1 as a bright colour.
std::uint32_t hue(double position)
{
    // Three cosines a third of a turn apart: position 0 gives red 255 and green and blue 63.
    const double angle = position * 2 * pi;
    return rgb(127.5 + 127.5 * std::cos(angle), 127.5 + 127.5 * std::cos(angle - 2 * pi / 3),
               127.5 + 127.5 * std::cos(angle + 2 * pi / 3));
}

std::vector<std::uint32_t> huePalette(int count)
{
    std::vector<std::uint32_t> palette;
    // Divides by count, not count - 1, since position 1 is the same colour as position 0.
    for (int i = 0; i < count; ++i)
        palette.push_back(hue(static_cast<double>(i) / count));
    return palette;
}

BmpLayout indexed(int width, int height, int bitsPerPixel, std::vector<std::uint32_t> palette)
{
    BmpLayout layout;
    layout.width = width;
    layout.height = height;
    layout.bitsPerPixel = bitsPerPixel;
    layout.palette = std::move(palette);
    return layout;
}

// 1 bit: a chequerboard crossed by a diagonal band.
std::string chequerboard()
{
    return platform::encodeBmp(indexed(640, 480, 1, {0x102060, 0xF0C828}), [](int x, int y) -> std::uint32_t {
        const bool square = ((x / 40) + (y / 40)) % 2 == 0;
        const bool band = std::abs(x - y * 4 / 3) < 24;
        // The inequality acts as exclusive or, so the band swaps the two colours and shows on both
        // kinds of square.
        return square != band ? 1 : 0;
    });
}

// 4 bits: concentric rings in sixteen colours.
std::string rings()
{
    return platform::encodeBmp(indexed(800, 600, 4, huePalette(16)), [](int x, int y) {
        // Rings are 18 pixels wide; the corner, 500 pixels out, is ring 27 and wraps to index 11.
        return static_cast<std::uint32_t>(std::hypot(x - 400.0, y - 300.0) / 18) % 16;
    });
}

// 8 bits: a diagonal gradient through 256 hues.
std::string gradient()
{
    return platform::encodeBmp(indexed(1024, 768, 8, huePalette(256)), [](int x, int y) {
        // The largest x + y is 1790, the divisor, so the index ends exactly at 255.
        return static_cast<std::uint32_t>((x + y) * 255 / (1024 + 768 - 2));
    });
}

// 24 bits: red across, blue down, green in a soft disc.
std::string colourField()
{
    BmpLayout layout;
    layout.width = 512;
    layout.height = 384;
    layout.bitsPerPixel = 24;
    return platform::encodeBmp(layout, [](int x, int y) {
        const double disc = 1.0 - std::min(1.0, std::hypot(x - 256.0, y - 192.0) / 180.0);
        return rgb(x / 2.0, disc * 255, y / 1.5);
    });
}

// RLE8 and larger than a 1920 x 1080 screen: slanted stripes, long runs, few bytes.
std::string largeStripes()
{
    // Stripes are 200 pixels wide, under the 255 limit of one run, so a row needs at most 13 runs.
    BmpLayout layout = indexed(2400, 1500, 8, huePalette(12));
    layout.compression = BmpCompression::Rle8;
    return platform::encodeBmp(layout,
                               [](int x, int y) { return static_cast<std::uint32_t>(((x + y / 2) / 200) % 12); });
}

// The 12-byte OS/2 header, 8 bits: two triangles on a grey ramp.
std::string triangles()
{
    std::vector<std::uint32_t> palette;
    for (int i = 0; i < 256; ++i)
        palette.push_back(rgb(i, i, i));
    // Entries 1 and 2 give up their grey; the background uses only 96 to 155 and never meets them.
    palette[1] = 0xC81E1E;
    palette[2] = 0x1EA03C;
    BmpLayout layout = indexed(320, 240, 8, palette);
    layout.header = BmpHeader::Os2Core;
    return platform::encodeBmp(layout, [](int x, int y) -> std::uint32_t {
        const bool inBand = y >= 40 && y < 200;
        // The width grows from one pixel at y = 40 to 130 at y = 199.
        if (inBand && x >= 20 && x < 150 && (x - 20) <= (y - 40) * 130 / 160)
            return 1;
        if (inBand && x >= 170 && x < 300 && (300 - x) <= (y - 40) * 130 / 160)
            return 2;
        return static_cast<std::uint32_t>(96 + y / 4);
    });
}

// Smaller than any screen: a little framed diamond.
std::string tiny()
{
    return platform::encodeBmp(indexed(64, 48, 4, huePalette(16)), [](int x, int y) -> std::uint32_t {
        if (x < 2 || y < 2 || x >= 62 || y >= 46)
            return 0;
        // The sum of both distances makes the diamond.
        return std::abs(x - 32) + std::abs(y - 24) < 18 ? 8 : 4;
    });
}
} // namespace

std::vector<PictureFile> drawSamplePictures()
{
    return {
        {"Sachovnice.bmp", chequerboard()}, {"Kruhy.bmp", rings()},        {"Prechod.bmp", gradient()},
        {"Barvy.bmp", colourField()},       {"Pruhy.bmp", largeStripes()}, {"Trojuhelniky.bmp", triangles()},
        {"Kosticka.bmp", tiny()},
    };
}

} // namespace samples
