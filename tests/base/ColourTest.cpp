/*
 * Pins down how a colour number becomes red, green and blue. A negative number names a system
 * colour; otherwise the top byte tells an explicit colour (0), a palette index (1) or a
 * palette-matched colour (2). checkedColour guards the range, and colourToRgb converts with the
 * SystemColours handed to it, so each test brings its own scheme and shares no state.
 */
#include "platform/base/Colour.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/base/Errors.h"

namespace {

using platform::Rgb;
using platform::SystemColour;
using platform::SystemColours;

TEST(Colour, RangeIsMinus21ToPaletteRgbWhite)
{
    for (const std::int64_t inside : {std::int64_t{-21}, std::int64_t{-1}, std::int64_t{0}, std::int64_t{0xFFFFFF},
                                      std::int64_t{0x01000000}, std::int64_t{0x02FFFFFF}})
        EXPECT_EQ(platform::checkedColour(inside), inside);
    // The first two lie one past each end. 1 << 40 and the 64-bit minimum have only zeros in their
    // low 32 bits, so a check made after narrowing would take them for 0 and accept them.
    for (const std::int64_t outside :
         {std::int64_t{-22}, std::int64_t{0x03000000}, std::int64_t{std::numeric_limits<std::int32_t>::min()},
          std::int64_t{std::numeric_limits<std::int32_t>::max()}, std::int64_t{1} << 40,
          std::numeric_limits<std::int64_t>::min()}) {
        try {
            platform::checkedColour(outside);
            ADD_FAILURE() << outside << " was accepted";
        } catch (const platform::RangeError& error) {
            EXPECT_STREQ(error.what(), "Range check error");
        }
    }
}

TEST(Colour, ExplicitColoursHaveRedInTheLowByte)
{
    const SystemColours system;
    EXPECT_EQ(colourToRgb(0x000000FF, system), (Rgb{0xFF, 0x00, 0x00}));
    EXPECT_EQ(colourToRgb(0x00FF0000, system), (Rgb{0x00, 0x00, 0xFF}));
    // Three different bytes show the order: 0x56, the lowest, is red, 0x34 green and 0x12 blue.
    EXPECT_EQ(colourToRgb(0x00123456, system), (Rgb{0x56, 0x34, 0x12}));
    EXPECT_EQ(colourToRgb(16711680, system), (Rgb{0x00, 0x00, 0xFF}));
    // The palette-matched form shows the same colour.
    EXPECT_EQ(colourToRgb(0x02123456, system), (Rgb{0x56, 0x34, 0x12}));
}

TEST(Colour, PaletteIndexNamesTheDefaultPalette)
{
    const SystemColours system;
    EXPECT_EQ(colourToRgb(0x01000000, system), (Rgb{0x00, 0x00, 0x00}));
    EXPECT_EQ(colourToRgb(0x01000001, system), (Rgb{0x80, 0x00, 0x00}));
    EXPECT_EQ(colourToRgb(0x01000007, system), (Rgb{0xC0, 0xC0, 0xC0}));
    EXPECT_EQ(colourToRgb(0x01000008, system), (Rgb{0xC0, 0xDC, 0xC0}));
    EXPECT_EQ(colourToRgb(0x0100000D, system), (Rgb{0xFF, 0x00, 0x00}));
    EXPECT_EQ(colourToRgb(0x01000013, system), (Rgb{0xFF, 0xFF, 0xFF}));
    // 0x13 is the last entry of the twenty; an index past it gives black instead of an error, up
    // to the largest, 0xFFFF.
    EXPECT_EQ(colourToRgb(0x01000014, system), (Rgb{0x00, 0x00, 0x00}));
    EXPECT_EQ(colourToRgb(0x0100FFFF, system), (Rgb{0x00, 0x00, 0x00}));
    // Only the low word is the index.
    EXPECT_EQ(colourToRgb(0x01AB0010, system), (Rgb{0x00, 0x00, 0xFF}));
}

TEST(Colour, NegativeNumbersNameTheSystemColoursInIndexOrder)
{
    SystemColours system;
    for (std::size_t i = 0; i < platform::systemColourCount; ++i)
        system.colours[i] = Rgb{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(100 + i), 7};
    // Index 0 is number -1, because 0 is already explicit black; hence index 5, the window, is -6.
    for (int index = 0; index < static_cast<int>(platform::systemColourCount); ++index)
        EXPECT_EQ(colourToRgb(-(index + 1), system), system.colours[static_cast<std::size_t>(index)]) << index;
    EXPECT_EQ(platform::colourNumber(SystemColour::ScrollBar), -1);
    EXPECT_EQ(platform::colourNumber(SystemColour::Window), -6);
    EXPECT_EQ(platform::colourNumber(SystemColour::ButtonFace), -16);
    EXPECT_EQ(platform::colourNumber(SystemColour::ButtonHighlight), -21);
}

TEST(Colour, StandardSchemeIsTheClassicDesktop)
{
    // A default-constructed SystemColours already holds the standard scheme; nothing has to be
    // loaded first.
    const SystemColours system;
    EXPECT_EQ(system[SystemColour::ButtonFace], (Rgb{0xC0, 0xC0, 0xC0}));
    EXPECT_EQ(system[SystemColour::ButtonShadow], (Rgb{0x80, 0x80, 0x80}));
    EXPECT_EQ(system[SystemColour::Window], (Rgb{0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(system[SystemColour::WindowText], (Rgb{0x00, 0x00, 0x00}));
    EXPECT_EQ(system[SystemColour::ActiveCaption], (Rgb{0x00, 0x00, 0x80}));
}

TEST(Colour, OutOfRangeNumbersHaveNoColour)
{
    // colourToRgb refuses these itself, so a caller need not have gone through checkedColour.
    EXPECT_THROW(colourToRgb(-22, SystemColours{}), platform::RangeError);
    EXPECT_THROW(colourToRgb(0x03000000, SystemColours{}), platform::RangeError);
}

} // namespace
