/*
 * Settles what the alpha byte of freshly decoded pixels means, with one scan of the whole window
 * and then at most one rewrite in place. The rewrite has to wait for the scan to end, because a
 * single visible pixel in the last row changes how all the zeros before it are taken.
 */
#include "platform/picture/AlphaFinish.h"

#include <cstdint>

namespace platform {
namespace {

struct AlphaSeen {
    bool anyVisible = false;
    bool anyTranslucent = false;
};

AlphaSeen scanAlpha(int width, int height, const PixelTarget& target)
{
    AlphaSeen seen;
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = target.row(y);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t alpha = row[x] >> 24;
            seen.anyVisible |= alpha != 0;
            seen.anyTranslucent |= alpha != 0xFF;
        }
    }
    return seen;
}

template <typename Change> void changeEach(int width, int height, const PixelTarget& target, Change change)
{
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = target.row(y);
        for (int x = 0; x < width; ++x)
            row[x] = change(row[x]);
    }
}

} // namespace

std::uint32_t premultipliedPixel(std::uint32_t argb)
{
    const std::uint32_t alpha = argb >> 24;
    // Adding 127 before the division rounds to nearest: channel 201 at alpha 128 gives (25728 +
    // 127) / 255 = 101, where plain division would give 100.
    const auto scale = [alpha](std::uint32_t channel) { return (channel * alpha + 127) / 255; };
    return alpha << 24 | scale((argb >> 16) & 0xFF) << 16 | scale((argb >> 8) & 0xFF) << 8 | scale(argb & 0xFF);
}

Opacity finishAlpha(int width, int height, const PixelTarget& target)
{
    const AlphaSeen seen = scanAlpha(width, height, target);
    if (!seen.anyVisible) {
        changeEach(width, height, target, [](std::uint32_t pixel) { return pixel | 0xFF000000u; });
        return Opacity::Opaque;
    }
    // With every alpha at 255, premultiplying would change no pixel.
    if (!seen.anyTranslucent)
        return Opacity::Opaque;
    changeEach(width, height, target, premultipliedPixel);
    return Opacity::Transparent;
}

} // namespace platform
