#include "platform/base/Colour.h"

#include "platform/base/Errors.h"

namespace platform {

namespace {

// The old system's default palette: its first ten and last ten static colours.
constexpr std::array<Rgb, defaultPaletteSize> DefaultPalette = {{
    {0x00, 0x00, 0x00}, {0x80, 0x00, 0x00}, {0x00, 0x80, 0x00}, {0x80, 0x80, 0x00}, {0x00, 0x00, 0x80},
    {0x80, 0x00, 0x80}, {0x00, 0x80, 0x80}, {0xC0, 0xC0, 0xC0}, {0xC0, 0xDC, 0xC0}, {0xA6, 0xCA, 0xF0},
    {0xFF, 0xFB, 0xF0}, {0xA0, 0xA0, 0xA4}, {0x80, 0x80, 0x80}, {0xFF, 0x00, 0x00}, {0x00, 0xFF, 0x00},
    {0xFF, 0xFF, 0x00}, {0x00, 0x00, 0xFF}, {0xFF, 0x00, 0xFF}, {0x00, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF},
}};

constexpr Rgb black{0x00, 0x00, 0x00};
constexpr Rgb white{0xFF, 0xFF, 0xFF};
constexpr Rgb lightGrey{0xC0, 0xC0, 0xC0};
constexpr Rgb darkGrey{0x80, 0x80, 0x80};
constexpr Rgb navy{0x00, 0x00, 0x80};

constexpr std::uint8_t byteOf(TColor colour, int shift)
{
    return static_cast<std::uint8_t>((static_cast<std::uint32_t>(colour) >> shift) & 0xFF);
}

} // namespace

TColor checkedColour(std::int64_t value)
{
    if (value < lowestColour || value > highestColour)
        throw RangeError();
    return static_cast<TColor>(value);
}

TColor colourNumber(SystemColour colour) { return -(static_cast<TColor>(colour) + 1); }

std::array<Rgb, systemColourCount> SystemColours::standardScheme()
{
    return {{
        lightGrey, // scroll bar
        lightGrey, // desktop
        navy,      // active caption
        white,     // inactive caption
        white,     // menu
        white,     // window
        black,     // window frame
        black,     // menu text
        black,     // window text
        white,     // caption text
        lightGrey, // active border
        lightGrey, // inactive border
        white,     // application workspace
        navy,      // highlight
        white,     // highlight text
        lightGrey, // button face
        darkGrey,  // button shadow
        darkGrey,  // grey text
        black,     // button text
        black,     // inactive caption text
        white,     // button highlight
    }};
}

Rgb defaultPaletteEntry(std::size_t index)
{
    return index < DefaultPalette.size() ? DefaultPalette[index] : DefaultPalette[0];
}

Rgb colourToRgb(TColor colour, const SystemColours& system)
{
    checkedColour(colour);
    if (colour < 0)
        return system.colours[static_cast<std::size_t>(-colour - 1)];
    if (byteOf(colour, 24) == 0x01)
        return defaultPaletteEntry(static_cast<std::uint32_t>(colour) & 0xFFFF);
    return {byteOf(colour, 0), byteOf(colour, 8), byteOf(colour, 16)};
}

} // namespace platform
