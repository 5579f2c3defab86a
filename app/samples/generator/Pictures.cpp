/*
 * Draws the sample pictures pixel by pixel and returns them as finished bitmap files held in
 * memory. Each drawing function fills a Bitmap, as palette indices or as RGB pixels, and passes it
 * to encodeBmp or encodeBmpRle8; drawSamplePictures pairs the results with their file names.
 * Between them the pictures cover 1, 4, 8 and 24 bits per pixel, run-length encoding and the OS/2
 * header. Nothing is random or shared between the functions, so a picture depends on its own
 * arithmetic alone.
 */
#include "app/samples/generator/Pictures.h"

#include "app/samples/generator/Bitmap.h"
#include "app/samples/generator/BmpEncoding.h"

#include <cmath>
#include <cstdint>

namespace samples {

namespace {
std::uint8_t clampByte(double value)
{
    // The limits come before the cast because converting a double outside 0..255 to a byte is
    // undefined. The fraction is dropped: 63.75 becomes 63.
    return static_cast<std::uint8_t>(value < 0 ? 0 : (value > 255 ? 255 : value));
}

// A colour wheel position 0..1 as a bright colour.
Colour hue(double position)
{
    const double pi = 3.14159265358979323846;
    const double angle = position * 2 * pi;
    // Three cosines a third of a turn apart: position 0 gives red 255 with green and blue at 63.
    return {clampByte(127.5 + 127.5 * std::cos(angle)), clampByte(127.5 + 127.5 * std::cos(angle - 2 * pi / 3)),
            clampByte(127.5 + 127.5 * std::cos(angle + 2 * pi / 3))};
}

std::vector<Colour> huePalette(int count)
{
    std::vector<Colour> palette;
    // Divides by count, not count - 1: position 1 is the same colour as position 0, so the last of
    // 16 entries sits at 15/16.
    for (int i = 0; i < count; ++i)
        palette.push_back(hue(static_cast<double>(i) / count));
    return palette;
}

// 1 bit: a chequerboard with a diagonal band.
std::string chequerboard()
{
    auto bitmap = Bitmap::indexed(640, 480, 1, {{16, 32, 96}, {240, 200, 40}});
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            const bool square = ((x / 40) + (y / 40)) % 2 == 0;
            // 4/3 is the picture's own 640:480, so the band follows the diagonal: row 479 is
            // centred on x = 638.
            const bool band = std::abs(x - y * 4 / 3) < 24;
            // Inside the band the two colours swap, which keeps the squares visible through it.
            bitmap.index(x, y) = static_cast<std::uint8_t>(square != band ? 1 : 0);
        }
    }
    return encodeBmp(bitmap);
}

// 4 bits: concentric rings in sixteen colours.
std::string rings()
{
    auto bitmap = Bitmap::indexed(800, 600, 4, huePalette(16));
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            const double distance = std::hypot(x - 400.0, y - 300.0);
            // Rings are 18 pixels wide. The corner at distance 500 falls in ring 27, which wraps
            // to colour 11, within the 4-bit palette.
            bitmap.index(x, y) = static_cast<std::uint8_t>(static_cast<int>(distance / 18) % 16);
        }
    }
    return encodeBmp(bitmap);
}

// 8 bits: a diagonal gradient through 256 hues.
std::string gradient()
{
    auto bitmap = Bitmap::indexed(1024, 768, 8, huePalette(256));
    for (int y = 0; y < bitmap.height; ++y) {
        // The largest x + y is 1023 + 767 = 1790, equal to the divisor, so the indices run exactly
        // from 0 to 255.
        for (int x = 0; x < bitmap.width; ++x)
            bitmap.index(x, y) = static_cast<std::uint8_t>((x + y) * 255 / (bitmap.width + bitmap.height - 2));
    }
    return encodeBmp(bitmap);
}

// 24 bits: red across, blue down, green in a soft disc.
std::string colourField()
{
    auto bitmap = Bitmap::trueColour(512, 384);
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            // 1 at the centre, falling evenly to 0 at 180 pixels; the inner minimum keeps it from
            // going negative further out.
            const double disc = 1.0 - std::min(1.0, std::hypot(x - 256.0, y - 192.0) / 180.0);
            bitmap.pixel(x, y) = {clampByte(x / 2.0), clampByte(disc * 255), clampByte(y / 1.5)};
        }
    }
    return encodeBmp(bitmap);
}

// RLE8, larger than a 1920 x 1080 screen: slanted stripes, long runs.
std::string largeStripes()
{
    auto bitmap = Bitmap::indexed(2400, 1500, 8, huePalette(12));
    for (int y = 0; y < bitmap.height; ++y) {
        // Each stripe is 200 pixels wide and shifts left by one pixel every two rows. The sum
        // reaches 3148, or stripe 15, so the remainder is needed to stay within the twelve
        // colours.
        for (int x = 0; x < bitmap.width; ++x)
            bitmap.index(x, y) = static_cast<std::uint8_t>(((x + y / 2) / 200) % 12);
    }
    return encodeBmpRle8(bitmap);
}

// The 12-byte OS/2 header, 8 bits: triangles on a grey field.
std::string triangles()
{
    std::vector<Colour> palette(256);
    for (int i = 0; i < 256; ++i)
        palette[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i),
                                                static_cast<std::uint8_t>(i)};
    // These two greys can be replaced because the field uses only entries 96 to 155 (96 + 239 /
    // 4).
    palette[1] = {200, 30, 30};
    palette[2] = {30, 160, 60};
    auto bitmap = Bitmap::indexed(320, 240, 8, palette);
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            std::uint8_t value = static_cast<std::uint8_t>(96 + y / 4);
            // A right triangle with its upright side at x = 20: the slope widens it from one pixel
            // at y = 40 to 130 at y = 199. The next test mirrors it against x = 300.
            if (x >= 20 && x < 150 && y >= 40 && y < 200 && (x - 20) <= (y - 40) * 130 / 160)
                value = 1;
            if (x >= 170 && x < 300 && y >= 40 && y < 200 && (300 - x) <= (y - 40) * 130 / 160)
                value = 2;
            bitmap.index(x, y) = value;
        }
    }
    return encodeBmp(bitmap, BmpHeader::Os2);
}

// Smaller than any screen: a little framed diamond.
std::string tiny()
{
    auto bitmap = Bitmap::indexed(64, 48, 4, huePalette(16));
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            const bool frame = x < 2 || y < 2 || x >= 62 || y >= 46;
            // The sum of both distances makes the diamond; its widest row runs from x = 15 to 49.
            const bool diamond = std::abs(x - 32) + std::abs(y - 24) < 18;
            bitmap.index(x, y) = static_cast<std::uint8_t>(frame ? 0 : (diamond ? 8 : 4));
        }
    }
    return encodeBmp(bitmap);
}
} // namespace

std::vector<PictureFile> drawSamplePictures()
{
    return {
        {"Sachovnice.bmp", chequerboard()}, {"Kruhy.bmp", rings()},      {"Prechod.bmp", gradient()},
        {"Barvy.bmp", colourField()},       {"Pruhy.bmp", largeStripes()}, {"Trojuhelniky.bmp", triangles()},
        {"Kosticka.bmp", tiny()},
    };
}

} // namespace samples
