/*
 * Answers questions about the colours on a screenshot of one output by comparing pixels for exact
 * equality. Rectangles leave out their right and bottom edges, so an empty one has no pixel of the
 * colour and yet counts as being all of it.
 */
#include "tests/e2e/harness/OutputPictures.h"

#include <algorithm>

namespace e2e {

bool anyPixelIn(const OutputImage& image, int left, int top, int right, int bottom, std::uint32_t colour)
{
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (image.pixel(x, y) == colour)
                return true;
    return false;
}

bool allPixelsIn(const OutputImage& image, int left, int top, int right, int bottom, std::uint32_t colour)
{
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (image.pixel(x, y) != colour)
                return false;
    return true;
}

bool allOneColour(const OutputImage& image, std::uint32_t colour)
{
    return std::all_of(image.pixels.begin(), image.pixels.end(),
                       [colour](std::uint32_t pixel) { return pixel == colour; });
}

bool pictureCentred(const OutputImage& image, int width, int height, std::uint32_t picture, std::uint32_t background)
{
    // On a 640 x 480 output a 100 x 50 picture spans 270 to 369 and 215 to 264.
    const int left = (image.width - width) / 2;
    const int top = (image.height - height) / 2;
    const int right = left + width - 1;
    const int bottom = top + height - 1;
    // Two opposite corners and the pixels just outside them fix place and size, so the picture
    // must leave a margin on every side.
    return image.pixel(left, top) == picture && image.pixel(right, bottom) == picture &&
           image.pixel(left - 1, top) == background && image.pixel(right + 1, bottom) == background &&
           image.pixel(left, top - 1) == background && image.pixel(right, bottom + 1) == background &&
           image.pixel(0, 0) == background && image.pixel(image.width - 1, image.height - 1) == background;
}

} // namespace e2e
