/*
 * Checks colour masks and prepares the shift and divisor that turn each masked channel into 8
 * bits.
 */
#include "platform/picture/ChannelMasks.h"

#include <bit>
#include <initializer_list>

namespace platform {
namespace {

bool isOneRun(std::uint32_t mask)
{
    // The mask must not be 0, or the shift would be by 32. 0x7C00 lowers to 0x1F, and 0x1F & 0x20
    // is 0; 0x5C00 lowers to 0x17, and 0x17 & 0x18 leaves a bit, so it has a gap.
    const std::uint32_t lowered = mask >> std::countr_zero(mask);
    return (lowered & (lowered + 1)) == 0;
}

// 64 bits wide so that the limit for 32-bit pixels, 2^32, can be held.
std::uint64_t pixelLimit(int bitsPerPixel) { return std::uint64_t{1} << bitsPerPixel; }

} // namespace

ChannelMasks defaultMasks(int bitsPerPixel)
{
    if (bitsPerPixel == 16)
        return {0x7C00, 0x03E0, 0x001F, 0};
    return {0x00FF0000, 0x0000FF00, 0x000000FF, 0};
}

bool masksAreUsable(const ChannelMasks& masks, int bitsPerPixel)
{
    for (const std::uint32_t colour : {masks.red, masks.green, masks.blue}) {
        if (colour == 0)
            return false;
    }
    std::uint32_t taken = 0;
    for (const std::uint32_t mask : {masks.red, masks.green, masks.blue, masks.alpha}) {
        if (mask == 0)
            continue;
        if (!isOneRun(mask) || (mask & taken) != 0 || mask >= pixelLimit(bitsPerPixel))
            return false;
        taken |= mask;
    }
    return true;
}

// An empty mask gets a top of 1, so to8Bits() divides by 1 and yields 0. Mask 0x7C00 gives shift
// 10 and top 31.
ChannelScale::ChannelScale(std::uint32_t mask)
    : mask_(mask), shift_(mask == 0 ? 0 : std::countr_zero(mask)),
      top_(mask == 0 ? 1 : (std::uint64_t{1} << std::popcount(mask)) - 1)
{}

PixelConverter::PixelConverter(const ChannelMasks& masks)
    : red_(masks.red), green_(masks.green), blue_(masks.blue), alpha_(masks.alpha), hasAlpha_(masks.alpha != 0)
{}

} // namespace platform
