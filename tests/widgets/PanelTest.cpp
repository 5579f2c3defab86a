/*
 * Checks a panel's colour range, the pixels of its bevels and its click signal. Bevels are read
 * from a grab of the panel, so their tests need no shown window. Panel colours have red in the low
 * byte, while the grabbed pixels have blue there, so expected system colours pass through rgbOf
 * first.
 */
#include "platform/widgets/Panel.h"

#include "platform/base/Errors.h"
#include "platform/widgets/ScreenColour.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using platform::Panel;

QRgb rgbOf(platform::TColor colour) { return platform::screenColour(colour).rgb(); }

TEST(Panel, ColourOutsideTheRangeIsRefusedAndTheOldOneStays)
{
    Panel panel;
    // The first and last values are the ends of the range, both still accepted; the refused list
    // starts with their neighbours, -22 and 0x03000000.
    for (const std::int64_t good : {std::int64_t(-21), std::int64_t(-1), std::int64_t(0), std::int64_t(0x02FFFFFF)}) {
        panel.setColour(good);
        EXPECT_EQ(panel.colour(), good);
    }
    panel.setColour(0x00FF00);
    // The low 32 bits of 1 << 40 are all zero, so a setter that narrowed the number before
    // checking it would accept it as 0.
    for (const std::int64_t bad :
         {std::int64_t(-22), std::int64_t(0x03000000), std::int64_t(INT32_MIN), std::int64_t(1) << 40}) {
        EXPECT_THROW(panel.setColour(bad), platform::RangeError) << bad;
        EXPECT_EQ(panel.colour(), 0x00FF00);
    }
}

TEST(Panel, RaisedBevelIsLightTopLeftAndDarkBottomRightAroundTheFill)
{
    Panel panel;
    panel.resize(57, 17);
    panel.setBevelOuter(Panel::Raised);
    panel.setBevelInner(Panel::None);
    panel.setColour(0x0000FF); // red in the low byte
    const QImage image = panel.grab().toImage();
    const QRgb light = rgbOf(platform::colourNumber(platform::SystemColour::ButtonHighlight));
    const QRgb dark = rgbOf(platform::colourNumber(platform::SystemColour::ButtonShadow));
    // If the two system colours were equal, the pixels below could not tell light from dark.
    ASSERT_NE(light, dark);
    // Columns run from 0 to 56 and rows from 0 to 16. The top right and bottom left corners belong
    // to the dark edges, so the light top line ends at x = 55. With a ring one pixel wide, the
    // fill reaches from 1,1 to 55,15.
    const struct {
        int x, y;
        QRgb expected;
    } pixels[] = {
        {0, 0, light},
        {30, 0, light},
        {0, 8, light},
        {55, 0, light},
        {56, 0, dark},
        {56, 8, dark},
        {0, 16, dark},
        {30, 16, dark},
        {56, 16, dark},
        {1, 1, qRgb(255, 0, 0)},
        {55, 15, qRgb(255, 0, 0)},
    };
    // The mask drops the alpha byte, leaving only the colour to compare.
    for (const auto& p : pixels)
        EXPECT_EQ(image.pixel(p.x, p.y) & 0xFFFFFF, p.expected & 0xFFFFFF) << p.x << "," << p.y;
}

TEST(Panel, LoweredOuterAndRaisedInnerBevelsMakeTwoRings)
{
    Panel panel;
    panel.resize(20, 10);
    panel.setBevelOuter(Panel::Lowered);
    panel.setBevelInner(Panel::Raised);
    // Green is the middle byte in both layouts, so this number can be compared with the pixel
    // unchanged.
    panel.setColour(0x00FF00);
    const QImage image = panel.grab().toImage();
    const QRgb light = rgbOf(platform::colourNumber(platform::SystemColour::ButtonHighlight)) & 0xFFFFFF;
    const QRgb dark = rgbOf(platform::colourNumber(platform::SystemColour::ButtonShadow)) & 0xFFFFFF;
    // In a height of 10 the outer ring takes rows 0 and 9 and the inner one rows 1 and 8.
    EXPECT_EQ(image.pixel(5, 0) & 0xFFFFFF, dark) << "outer ring, lowered: dark on top";
    EXPECT_EQ(image.pixel(5, 9) & 0xFFFFFF, light);
    EXPECT_EQ(image.pixel(5, 1) & 0xFFFFFF, light) << "inner ring, raised: light on top";
    EXPECT_EQ(image.pixel(5, 8) & 0xFFFFFF, dark);
    EXPECT_EQ(image.pixel(5, 4) & 0xFFFFFF, 0x00FF00u);
}

TEST(Panel, ClickCountsWhenTheLeftButtonIsReleasedOverIt)
{
    Panel panel;
    panel.resize(57, 17);
    panel.show();
    QSignalSpy clicks(&panel, &Panel::clicked);

    QTest::mouseClick(&panel, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);

    QTest::mousePress(&panel, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1) << "nothing on the press";
    // x = 100 lies beyond the panel's width of 57.
    QTest::mouseRelease(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(100, 5));
    EXPECT_EQ(clicks.count(), 1) << "released outside: no click";

    QTest::mouseClick(&panel, Qt::RightButton);
    EXPECT_EQ(clicks.count(), 1) << "the right button does not click";

    // The earlier release outside has already ended that press, so none is pending here.
    QTest::mouseRelease(&panel, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1) << "a release without a press is no click";
}

} // namespace
