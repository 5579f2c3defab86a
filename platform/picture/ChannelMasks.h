#pragma once

#include <cstdint>

namespace platform {

// Where the channels lie in a 16- or 32-bit pixel.
struct ChannelMasks {
    std::uint32_t red = 0;
    std::uint32_t green = 0;
    std::uint32_t blue = 0;
    std::uint32_t alpha = 0; // 0: no alpha, every pixel opaque

    bool operator==(const ChannelMasks&) const = default;
};

ChannelMasks defaultMasks(int bitsPerPixel);

// Colour masks must each be one run of bits inside the pixel, none shared; the alpha mask may be empty.
bool masksAreUsable(const ChannelMasks& masks, int bitsPerPixel);

// One channel scaled to 8 bits with rounding, so a full 5-bit value becomes 255 and not 248.
class ChannelScale {
public:
    explicit ChannelScale(std::uint32_t mask);
    std::uint32_t to8Bits(std::uint32_t pixel) const
    {
        const std::uint32_t value = (pixel & mask_) >> shift_;
        return static_cast<std::uint32_t>((std::uint64_t{value} * 255 + top_ / 2) / top_);
    }

private:
    std::uint32_t mask_;
    int shift_;
    std::uint64_t top_;
};

// A pixel through its masks to 0xAARRGGBB (not premultiplied).
class PixelConverter {
public:
    explicit PixelConverter(const ChannelMasks& masks);
    std::uint32_t argb(std::uint32_t pixel) const
    {
        const std::uint32_t alpha = hasAlpha_ ? alpha_.to8Bits(pixel) : 0xFF;
        return alpha << 24 | red_.to8Bits(pixel) << 16 | green_.to8Bits(pixel) << 8 | blue_.to8Bits(pixel);
    }
    bool hasAlpha() const { return hasAlpha_; }

private:
    ChannelScale red_;
    ChannelScale green_;
    ChannelScale blue_;
    ChannelScale alpha_;
    bool hasAlpha_;
};

} // namespace platform
