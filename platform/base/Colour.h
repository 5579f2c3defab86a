#pragma once

#include <array>
#include <cstdint>

// The old system's colour number: 0x00BBGGRR an explicit colour (red in the low byte), 0x02BBGGRR the same colour
// matched in the palette, 0x0100iiii entry iiii of the default palette, and −1 … −21 the system's named colours.
namespace platform {

using TColor = std::int32_t;

inline constexpr TColor lowestColour = -21;
inline constexpr TColor highestColour = 0x02FFFFFF;

// The value as a colour; RangeError outside −21 … 0x02FFFFFF.
TColor checkedColour(std::int64_t value);

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The old system's colour indices; the colour number of index i is -(i + 1).
enum class SystemColour {
    ScrollBar,
    Desktop,
    ActiveCaption,
    InactiveCaption,
    Menu,
    Window,
    WindowFrame,
    MenuText,
    WindowText,
    CaptionText,
    ActiveBorder,
    InactiveBorder,
    AppWorkspace,
    Highlight,
    HighlightText,
    ButtonFace,
    ButtonShadow,
    GreyText,
    ButtonText,
    InactiveCaptionText,
    ButtonHighlight,
};
inline constexpr std::size_t systemColourCount = 21;

TColor colourNumber(SystemColour colour);

// The named colours of the desktop, by index; the defaults are the old
// system's standard scheme. The widgets layer fills them from the palette.
struct SystemColours {
    std::array<Rgb, systemColourCount> colours = standardScheme();

    Rgb& operator[](SystemColour colour) { return colours[static_cast<std::size_t>(colour)]; }
    const Rgb& operator[](SystemColour colour) const { return colours[static_cast<std::size_t>(colour)]; }

    static std::array<Rgb, systemColourCount> standardScheme();
};

// The 20 colours of the old system's default palette (the 16 VGA colours with four pale ones in the middle), which
// a palette index (0x01……) names; an index past them names entry 0, black.
inline constexpr std::size_t defaultPaletteSize = 20;
Rgb defaultPaletteEntry(std::size_t index);

// The colour on screen; RangeError outside −21 … 0x02FFFFFF.
Rgb colourToRgb(TColor colour, const SystemColours& system);

} // namespace platform
