// Metafiles: their size, the common records drawn, and broken files.
#include "platform/base/Errors.h"
#include "platform/painting/ScreenPicture.h"
#include "tests/painting/LoadingFixture.h"
#include "tests/picture/PictureFixtures.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;
using picture_testing::MetafileBuilder;
namespace wmf = picture_testing::wmf;

constexpr std::uint32_t red = 0x0000FF; // COLORREF: 0x00BBGGRR
constexpr std::uint32_t blue = 0xFF0000;

// Records that select a solid brush of `colour` and no pen, objects 0 and 1.
MetafileBuilder& fillWith(MetafileBuilder& builder, std::uint32_t colour)
{
    // The colour goes in as two 16-bit words, low word first: blue 0xFF0000 becomes 0x0000 and
    // 0x00FF. The object numbers 0 and 1 hold only while the builder has created nothing before,
    // so callers add this ahead of their own create records. With no pen, shapes are filled
    // without an outline.
    builder
        .record(wmf::createPenIndirect, {5, 0, 0, 0, 0}) // PS_NULL
        .record(wmf::createBrushIndirect, {0, static_cast<int>(colour & 0xFFFF), static_cast<int>(colour >> 16), 0})
        .record(wmf::selectObject, {0})
        .record(wmf::selectObject, {1});
    return builder;
}

class MetafileLoading : public picture_testing::LoadingFixture {
protected:
    // The first name is that of the file on disk, the second the one handed to the loader as the
    // shown name.
    MetafileLoading() : LoadingFixture("picture.wmf", "PICTURE.WMF") {}
};

TEST_F(MetafileLoading, PlaceableFrameGivesTheSizeAt96PixelsPerInch)
{
    MetafileBuilder builder;
    // A frame of 1440 x 960 units at 1440 per inch is 1 inch by 2/3 inch, so 96 x 64 pixels. No
    // window record is given, so the frame also sets the mapping: the rectangle's right edge at
    // 720 falls on column 48, between the tested columns 10 and 85.
    fillWith(builder, red).record(wmf::rectangle, {960, 720, 0, 0}); // bottom, right, top, left

    const ScreenPicture picture = load(builder.placeable(0, 0, 1440, 960, 1440));

    EXPECT_EQ(picture.size, QSize(96, 64));
    EXPECT_EQ(picture.image.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(picture.image.pixel(10, 30), 0xFFFF0000u);
    EXPECT_EQ(picture.image.pixel(85, 30), 0u); // nothing drawn: the window's colour shows
}

TEST_F(MetafileLoading, WindowRecordsMapLogicalUnitsOntoThePicture)
{
    MetafileBuilder builder;
    // Both records take y before x, so the window is 200 wide and 100 high, with its corner at x
    // -100, y -50. The ellipse fills it: pixel 100, 50 is its centre, while 3, 3 lies in the
    // corner outside the curve.
    builder.record(wmf::setWindowOrg, {-50, -100}).record(wmf::setWindowExt, {100, 200});
    fillWith(builder, blue).record(wmf::ellipse, {50, 100, -50, -100});

    const ScreenPicture picture = load(builder.plain());

    EXPECT_EQ(picture.size, QSize(200, 100));
    EXPECT_EQ(picture.image.pixel(100, 50), 0xFF0000FFu);
    EXPECT_EQ(picture.image.pixel(3, 3), 0u);
}

TEST_F(MetafileLoading, OnlyTheVisiblePartIsDrawnAtItsPlace)
{
    MetafileBuilder builder;
    builder.record(wmf::setWindowExt, {100, 200});
    // The rectangle covers columns 80 to 89 and rows 30 to 39 of the picture. The image starts at
    // 75, 25, so it appears there from 5, 5 on: 10, 10 is inside, and 20, 10, the picture's column
    // 95, is outside.
    fillWith(builder, red).record(wmf::rectangle, {40, 90, 30, 80});

    // 200 x 100 on 50 x 50: columns 75 to 124 and rows 25 to 74 show.
    const ScreenPicture picture = load(builder.plain(), QSize(50, 50));

    ASSERT_EQ(picture.visible, QRect(75, 25, 50, 50));
    EXPECT_EQ(picture.image.pixel(10, 10), 0xFFFF0000u);
    EXPECT_EQ(picture.image.pixel(20, 10), 0u);
}

TEST_F(MetafileLoading, LinesPolygonsAndTextAreDrawn)
{
    MetafileBuilder builder;
    // Polygon and polyline points are x, y pairs after a count, while the move and line records
    // take y first. The text's position follows its characters as two little-endian words; they
    // contain zero bytes, hence the string built with an explicit length.
    builder.record(wmf::setWindowExt, {100, 100})
        .record(wmf::createPenIndirect, {0, 3, 0, 0xFF00, 0}) // solid green, 3 wide
        .record(wmf::selectObject, {0})
        .record(wmf::moveTo, {10, 5}) // y, x
        .record(wmf::lineTo, {10, 40})
        .record(wmf::createBrushIndirect, {0, static_cast<int>(red), 0, 0})
        .record(wmf::selectObject, {1})
        .record(wmf::polygon, {3, 60, 60, 90, 60, 75, 90})
        .record(wmf::polyline, {2, 5, 95, 40, 95})
        .record(wmf::setBkMode, {1})
        .colourRecord(wmf::setTextColor, blue)
        .record(wmf::textOut, {4}, std::string("Ahoj") + std::string("\x14\0\x05\0", 4)); // count, text, y 20, x 5

    const ScreenPicture picture = load(builder.plain());

    EXPECT_EQ(picture.image.pixel(20, 10), 0xFF00FF00u);
    EXPECT_EQ(picture.image.pixel(75, 70), 0xFFFF0000u);
    EXPECT_EQ(picture.image.pixel(20, 95), 0xFF00FF00u);
    // Glyph shapes depend on the font, so blue pixels are counted instead of being tested at fixed
    // places. The lines and the polygon stay clear of rows 20 to 39, so blue there comes from the
    // text.
    int textPixels = 0;
    for (int y = 20; y < 40; ++y) {
        for (int x = 5; x < 60; ++x)
            textPixels += qBlue(picture.image.pixel(x, y)) > 0x80 ? 1 : 0;
    }
    EXPECT_GT(textPixels, 10);
}

TEST_F(MetafileLoading, BitmapsAreStretchedIntoTheirTarget)
{
    BmpLayout layout;
    layout.width = 2;
    layout.height = 2;
    // Red on the diagonal and blue beside it: an image flipped in one direction would show blue at
    // 12, 12.
    const std::string dib =
        picture_testing::packedDib(layout, [](int x, int y) { return x == y ? 0xFFFF0000u : 0xFF0000FFu; });
    MetafileBuilder builder;
    // rop SRCCOPY, RGB colours, source 2 x 2 at 0, 0, target 20 x 20 at 10, 10.
    builder.record(wmf::setWindowExt, {40, 40})
        .record(wmf::stretchDib, {0x0020, 0x00CC, 0, 2, 2, 0, 0, 20, 20, 10, 10}, dib);

    const ScreenPicture picture = load(builder.plain());

    // Each source pixel covers a 10 x 10 block, and the four blocks meet at 20, 20. The samples
    // stay well away from that border, so smoothing near it would not disturb them.
    EXPECT_EQ(picture.image.pixel(12, 12), 0xFFFF0000u);
    EXPECT_EQ(picture.image.pixel(27, 12), 0xFF0000FFu);
    EXPECT_EQ(picture.image.pixel(27, 27), 0xFFFF0000u);
    EXPECT_EQ(picture.image.pixel(5, 5), 0u);
}

TEST_F(MetafileLoading, RestoringTheStateBringsBackTheBrush)
{
    MetafileBuilder builder;
    builder.record(wmf::setWindowExt, {10, 20});
    // The blue brush is selected after the save and used for the left half. Restoring with -1 goes
    // back to the latest saved state, so the right half must come out red without another select
    // record.
    fillWith(builder, red)
        .record(wmf::saveDc, {})
        .record(wmf::createBrushIndirect, {0, static_cast<int>(blue & 0xFFFF), static_cast<int>(blue >> 16), 0})
        .record(wmf::selectObject, {2})
        .record(wmf::rectangle, {10, 10, 0, 0})
        .record(wmf::restoreDc, {-1})
        .record(wmf::rectangle, {10, 20, 0, 10});

    const ScreenPicture picture = load(builder.plain());

    EXPECT_EQ(picture.image.pixel(5, 5), 0xFF0000FFu);
    EXPECT_EQ(picture.image.pixel(15, 5), 0xFFFF0000u);
}

TEST_F(MetafileLoading, NewObjectsTakeTheLowestFreeSlot)
{
    const auto brush = [](std::uint32_t colour) {
        return std::vector<int>{0, static_cast<int>(colour & 0xFFFF), static_cast<int>(colour >> 16), 0};
    };
    MetafileBuilder builder;
    builder.record(wmf::setWindowExt, {10, 10});
    // Were new objects simply appended, blue would land in slot 2 and green in slot 3, and
    // selecting 0 and 2 would not give blue on the left and green on the right.
    fillWith(builder, red) // pen in slot 0, red brush in slot 1
        .record(wmf::deleteObject, {0})
        .record(wmf::createBrushIndirect, brush(blue))     // slot 0 again
        .record(wmf::createBrushIndirect, brush(0x00FF00)) // slot 2
        .record(wmf::selectObject, {0})
        .record(wmf::rectangle, {10, 5, 0, 0})
        .record(wmf::selectObject, {2})
        .record(wmf::rectangle, {10, 10, 0, 5});

    const ScreenPicture picture = load(builder.plain());

    EXPECT_EQ(picture.image.pixel(2, 5), 0xFF0000FFu);
    EXPECT_EQ(picture.image.pixel(7, 5), 0xFF00FF00u);
}

TEST_F(MetafileLoading, BrokenMetafilesAreNotValid)
{
    MetafileBuilder drawing;
    drawing.record(wmf::setWindowExt, {10, 10}).record(wmf::rectangle, {5, 5, 0, 0});
    // Several cases below are this drawing with one change, so it has to load unchanged for their
    // failures to mean anything.
    ASSERT_EQ(messageOf(drawing.plain()), "loaded");
    MetafileBuilder withoutExtent;
    withoutExtent.record(wmf::rectangle, {5, 5, 0, 0});
    MetafileBuilder shortPolygon;
    shortPolygon.record(wmf::setWindowExt, {10, 10}).record(wmf::polygon, {40, 1, 1, 2, 2});
    MetafileBuilder shortText;
    shortText.record(wmf::setWindowExt, {10, 10}).record(wmf::textOut, {200, 0, 0}, "ab");
    MetafileBuilder brokenBitmap;
    // Forty bytes of 0x01 are as long as an information header, but its size field reads
    // 0x01010101, which no header has.
    brokenBitmap.record(wmf::setWindowExt, {10, 10})
        .record(wmf::stretchDib, {0x0020, 0x00CC, 0, 2, 2, 0, 0, 2, 2, 0, 0}, std::string(40, '\x01'));
    std::string wrongType = drawing.plain();
    wrongType[0] = 3;
    std::string recordPastTheEnd = drawing.plain();
    // The header takes 18 bytes, so this is the low byte of the first record's size. Sizes count
    // 16-bit words: 100 of them are 200 bytes, far more than the file has.
    recordPastTheEnd[18] = 100;

    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"no end record", drawing.plain(false)},
        {"cut inside a record", drawing.plain().substr(0, 30)},
        {"a record past the file's end", recordPastTheEnd},
        {"a header of an unknown type", wrongType},
        {"no placeable header and no window extent", withoutExtent.plain()},
        {"a placeable header with no units per inch", drawing.placeable(0, 0, 10, 10, 0)},
        {"a placeable header with an empty frame", drawing.placeable(5, 0, 5, 10, 96)},
        {"a polygon with more points than its record", shortPolygon.plain()},
        {"a text longer than its record", shortText.plain()},
        {"a bitmap that is not valid", brokenBitmap.plain()},
        {"an empty file", ""},
    };
    // Each case must fail with this one message. A load that succeeds gives "loaded", and an
    // exception of another type is not caught by messageOf, so both fail the test.
    for (const auto& c : cases)
        EXPECT_EQ(messageOf(c.bytes), "Metafile is not valid") << c.what;
}

} // namespace
