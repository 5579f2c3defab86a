/*
 * Both factories size their store to width * height at once, because index() and pixel() do not
 * check bounds; the other store stays empty.
 */
#include "app/samples/generator/Bitmap.h"

namespace samples {

Bitmap Bitmap::indexed(int width, int height, int bitsPerPixel, std::vector<Colour> palette)
{
    Bitmap bitmap{width, height, bitsPerPixel, std::move(palette), {}, {}};
    // Every pixel starts as palette entry 0.
    bitmap.indices.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    return bitmap;
}

Bitmap Bitmap::trueColour(int width, int height)
{
    Bitmap bitmap{width, height, 24, {}, {}, {}};
    bitmap.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Colour{});
    return bitmap;
}

} // namespace samples
