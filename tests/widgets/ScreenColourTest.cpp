/*
 * Checks how palette roles become system colours and how a colour number becomes a QColor. The
 * first test hands its own QPalette to systemColoursFromPalette, so the desktop theme cannot
 * affect it. The second compares against whatever palette the application has, because
 * screenColour takes no palette argument.
 */
#include "platform/widgets/ScreenColour.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>

#include "platform/base/Errors.h"

namespace {

using platform::Rgb;
using platform::SystemColour;

// Reduces a QColor to its three channels, so that comparisons ignore alpha and colour spec, which
// QColor's own == includes. Each channel is 0 to 255 and fits the byte.
Rgb rgbOf(const QColor& colour)
{
    return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
            static_cast<std::uint8_t>(colour.blue())};
}

TEST(ScreenColour, NamedColoursFollowThePalette)
{
    QPalette palette;
    palette.setColor(QPalette::All, QPalette::Highlight, QColor(1, 2, 3));
    palette.setColor(QPalette::All, QPalette::Button, QColor(10, 20, 30));
    palette.setColor(QPalette::All, QPalette::Base, QColor(40, 50, 60));
    palette.setColor(QPalette::All, QPalette::Dark, QColor(70, 80, 90));
    // GreyText is read from the Disabled group, so Text is set for that group alone.
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(5, 5, 5));
    const platform::SystemColours system = platform::systemColoursFromPalette(palette);
    EXPECT_EQ(system[SystemColour::Highlight], (Rgb{1, 2, 3}));
    EXPECT_EQ(system[SystemColour::ActiveCaption], (Rgb{1, 2, 3}));
    EXPECT_EQ(system[SystemColour::ButtonFace], (Rgb{10, 20, 30}));
    EXPECT_EQ(system[SystemColour::Window], (Rgb{40, 50, 60}));
    EXPECT_EQ(system[SystemColour::ButtonShadow], (Rgb{70, 80, 90}));
    EXPECT_EQ(system[SystemColour::GreyText], (Rgb{5, 5, 5}));
    // No role stands for the desktop.
    EXPECT_EQ(system[SystemColour::Desktop], platform::SystemColours{}[SystemColour::Desktop]);
}

TEST(ScreenColour, ScreenColourUsesTheApplicationPalette)
{
    // Red sits in the lowest byte: 0x00FF8040 gives red 0x40, green 0x80 and blue 0xFF.
    EXPECT_EQ(platform::screenColour(0x00FF8040), QColor(0x40, 0x80, 0xFF));
    EXPECT_EQ(platform::screenColour(0), QColor(0, 0, 0));
    const QPalette palette = QApplication::palette();
    EXPECT_EQ(rgbOf(platform::screenColour(platform::colourNumber(SystemColour::Highlight))),
              rgbOf(palette.color(QPalette::Active, QPalette::Highlight)));
    EXPECT_EQ(rgbOf(platform::screenColour(platform::colourNumber(SystemColour::ButtonText))),
              rgbOf(palette.color(QPalette::Active, QPalette::ButtonText)));
    EXPECT_THROW(platform::screenColour(-22), platform::RangeError);
}

} // namespace
