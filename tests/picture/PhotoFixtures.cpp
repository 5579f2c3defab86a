/*
 * Makes test patterns, turns pictures into plain arrays of premultiplied pixels and measures how
 * far two of them differ. A test usually encodes a pattern, loads it through the temporary folder,
 * passes the image to pixelsOf and compares it with an expected array using largestDifference. The
 * expected array comes from the pattern itself, from a part of a larger picture or from
 * areaAverage, a slow but direct reference for the scalers. The arrays run row by row from the
 * top, and the functions here rely on that order.
 */
#include "tests/picture/PhotoFixtures.h"

#include "platform/base/Errors.h"
#include "tests/painting/LoadPicture.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace picture_testing {

std::uint32_t smoothPixel(int x, int y, int width, int height)
{
    // A side of one pixel would divide by zero without the max. In a 64 x 48 picture (32, 0) has
    // red 32 * 255 / 63 = 129, green 0 and blue 64.
    const auto red = static_cast<std::uint32_t>(x * 255 / std::max(1, width - 1));
    const auto green = static_cast<std::uint32_t>(y * 255 / std::max(1, height - 1));
    const std::uint32_t blue = (red + green) / 2;
    return 0xFF000000u | red << 16 | green << 8 | blue;
}

platform::PhotoPixelSource smoothPattern(int width, int height)
{
    // The size is captured by value, so the pattern can outlive this call.
    return [width, height](int x, int y) { return smoothPixel(x, y, width, height); };
}

std::uint32_t noisePixel(int x, int y)
{
    // Unsigned arithmetic wraps without harm, and the same position always gives the same noise,
    // so files come out alike on each run.
    std::uint32_t noise = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
    noise = (noise ^ (noise >> 13)) * 0x5bd1e995u;
    return 0xFF000000u | (noise & 0xFFFFFFu);
}

Pixels pixelsOf(const QImage& image)
{
    // Images without alpha come out with 0xFF in the top byte, so they compare directly with
    // opaque patterns.
    const QImage premultiplied = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return pixelsOf(image.width(), image.height(), [&](int x, int y) {
        return reinterpret_cast<const std::uint32_t*>(premultiplied.constScanLine(y))[x];
    });
}

Pixels pixelsOf(int width, int height, const std::function<std::uint32_t(int x, int y)>& pixel)
{
    Pixels pixels{width, height, {}};
    pixels.values.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // The order of the loops matters twice: at() finds a pixel at y * width + x, and a source that
    // draws random numbers gives them out in this order.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            pixels.values.push_back(pixel(x, y));
    }
    return pixels;
}

Pixels partOf(const Pixels& pixels, int x, int y, int width, int height)
{
    // The part must lie inside the picture, as the coordinates are not checked.
    return pixelsOf(width, height, [&](int px, int py) { return pixels.at(x + px, y + py); });
}

int largestDifference(const Pixels& a, const Pixels& b)
{
    if (a.width != b.width || a.height != b.height)
        return INT_MAX;
    int largest = 0;
    for (std::size_t i = 0; i < a.values.size(); ++i) {
        for (int shift = 0; shift < 32; shift += 8) {
            const int one = static_cast<int>((a.values[i] >> shift) & 0xFF);
            const int other = static_cast<int>((b.values[i] >> shift) & 0xFF);
            largest = std::max(largest, std::abs(one - other));
        }
    }
    return largest;
}

std::function<std::uint32_t(int x, int y)> anyPremultiplied(std::mt19937& random)
{
    // The generator is held by reference and must outlive the function. Each call draws anew
    // whatever the position, so a picture has to be stored to be used twice.
    return [&random](int, int) {
        const std::uint32_t alpha = random() % 256;
        // The modulus keeps a channel at or below alpha: alpha 10 allows 0 to 10.
        const auto channel = [&] { return alpha == 0 ? 0u : static_cast<std::uint32_t>(random() % (alpha + 1)); };
        return alpha << 24 | channel() << 16 | channel() << 8 | channel();
    };
}

Pixels areaAverage(const Pixels& source, int width, int height)
{
    // Source pixels per output pixel, seldom whole. From 7 columns to 3 it is 2.33, so output
    // column 1 covers 2.33 to 4.67: two thirds of column 2, all of column 3 and two thirds of
    // column 4.
    const double across = static_cast<double>(source.width) / width;
    const double down = static_cast<double>(source.height) / height;
    return pixelsOf(width, height, [&](int x, int y) {
        double sums[4] = {0, 0, 0, 0};
        const double left = x * across;
        const double right = (x + 1) * across;
        const double top = y * down;
        const double bottom = (y + 1) * down;
        // The check against the height stops a bottom edge that rounding has pushed just past the
        // last row.
        for (int sy = static_cast<int>(top); sy < source.height && sy < bottom; ++sy) {
            const double rowPart = std::min<double>(sy + 1, bottom) - std::max<double>(sy, top);
            for (int sx = static_cast<int>(left); sx < source.width && sx < right; ++sx) {
                const double part = rowPart * (std::min<double>(sx + 1, right) - std::max<double>(sx, left));
                for (int c = 0; c < 4; ++c)
                    sums[c] += part * ((source.at(sx, sy) >> (24 - 8 * c)) & 0xFF);
            }
        }
        std::uint32_t pixel = 0;
        // The sums start with alpha, so shifting each one in from the right restores 0xAARRGGBB.
        for (const double sum : sums)
            pixel = pixel << 8 | static_cast<std::uint32_t>(std::lround(sum / (across * down)));
        return pixel;
    });
}

platform::ScreenPicture PhotoFolder::load(const std::string& name, const std::string& bytes, QSize screen,
                                          platform::PictureFit fit) const
{
    return loadPicture(folder_.write(name, bytes), name, screen, fit);
}

std::string PhotoFolder::messageOf(const std::string& name, const std::string& bytes, QSize screen,
                                   platform::PictureFit fit) const
{
    // Only InvalidGraphic becomes a message. Any other exception passes through and fails the
    // test.
    try {
        load(name, bytes, screen, fit);
    } catch (const platform::InvalidGraphic& error) {
        return error.what();
    }
    return "loaded";
}

} // namespace picture_testing
