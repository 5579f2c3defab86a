/*
 * Turns colour numbers into colours for the screen, with the named system colours taken from a Qt
 * palette. A fixed table pairs each named colour with a palette group and role;
 * systemColoursFromPalette lays those over the default scheme, and screenColour resolves a number
 * against the result.
 */
#include "platform/widgets/ScreenColour.h"

#include <QApplication>
#include <QPalette>

namespace platform {

namespace {

// Alpha is dropped: a half-transparent palette colour comes out as its plain red, green and blue.
Rgb rgbOf(const QColor& colour)
{
    return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
            static_cast<std::uint8_t>(colour.blue())};
}

// The group matters as much as the role: active and inactive captions share the Highlight role and
// differ only by group.
struct PaletteRole {
    SystemColour colour;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// The palette roles that stand for the named colours. The desktop has none and keeps the standard scheme's colour.
constexpr PaletteRole paletteRoles[] = {
    {SystemColour::ScrollBar, QPalette::Active, QPalette::Button},
    {SystemColour::ActiveCaption, QPalette::Active, QPalette::Highlight},
    {SystemColour::InactiveCaption, QPalette::Inactive, QPalette::Highlight},
    {SystemColour::Menu, QPalette::Active, QPalette::Window},
    {SystemColour::Window, QPalette::Active, QPalette::Base},
    {SystemColour::WindowFrame, QPalette::Active, QPalette::Shadow},
    {SystemColour::MenuText, QPalette::Active, QPalette::WindowText},
    {SystemColour::WindowText, QPalette::Active, QPalette::Text},
    {SystemColour::CaptionText, QPalette::Active, QPalette::HighlightedText},
    {SystemColour::ActiveBorder, QPalette::Active, QPalette::Window},
    {SystemColour::InactiveBorder, QPalette::Inactive, QPalette::Window},
    {SystemColour::AppWorkspace, QPalette::Active, QPalette::Dark},
    {SystemColour::Highlight, QPalette::Active, QPalette::Highlight},
    {SystemColour::HighlightText, QPalette::Active, QPalette::HighlightedText},
    {SystemColour::ButtonFace, QPalette::Active, QPalette::Button},
    {SystemColour::ButtonShadow, QPalette::Active, QPalette::Dark},
    {SystemColour::GreyText, QPalette::Disabled, QPalette::Text},
    {SystemColour::ButtonText, QPalette::Active, QPalette::ButtonText},
    {SystemColour::InactiveCaptionText, QPalette::Inactive, QPalette::HighlightedText},
    {SystemColour::ButtonHighlight, QPalette::Active, QPalette::Light},
};

} // namespace

SystemColours systemColoursFromPalette(const QPalette& palette)
{
    SystemColours system;
    // Overwrites only the colours in the table; one without an entry keeps the value that
    // SystemColours starts with.
    for (const PaletteRole& entry : paletteRoles)
        system[entry.colour] = rgbOf(palette.color(entry.group, entry.role));
    return system;
}

QColor screenColour(TColor colour)
{
    // The table is built anew for each call, so a changed application palette shows in the next
    // colour asked for.
    const Rgb rgb = colourToRgb(colour, systemColoursFromPalette(QApplication::palette()));
    return QColor(rgb.red, rgb.green, rgb.blue);
}

} // namespace platform
