/*
 * Makes bitmap files in memory for tests: a solid bitmap is bmp24 with a constant colour function,
 * and bmp24 leaves the file format to the program's encoder.
 */
#include "tests/support/Bitmaps.h"

#include "tools/writer/BmpWriter.h"

namespace testing_support {

std::string bmp24(int width, int height, const std::function<std::uint32_t(int x, int y)>& colour)
{
    platform::BmpLayout layout;
    layout.width = width;
    layout.height = height;
    layout.bitsPerPixel = 24;
    // Only the low 24 bits go on, so 0xFF102030 is encoded as 0x102030.
    return platform::encodeBmp(layout, [&](int x, int y) { return colour(x, y) & 0xFFFFFFu; });
}

std::string solidBmp(int width, int height, std::uint32_t colour)
{
    return bmp24(width, height, [colour](int, int) { return colour; });
}

} // namespace testing_support
