// Icon files: which image shows, its mask or alpha, and broken icons.
#include "platform/base/Errors.h"
#include "platform/picture/ScreenPicture.h"
#include "tests/picture/DecodeInMemory.h"
#include "tests/picture/LoadingFixture.h"
#include "tests/picture/PictureFixtures.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;
using picture_testing::IconPart;
using picture_testing::iconFile;

// An image of one solid colour: every pixel has index 1. The palette holds just two entries, so an
// index of 2 or more lies beyond it, which the broken-icon cases rely on.
IconPart indexedPart(int size, int bits, std::uint32_t colour)
{
    IconPart part;
    part.layout.width = size;
    part.layout.height = size;
    part.layout.bitsPerPixel = bits;
    part.layout.palette = {0x000000, colour};
    part.pixel = [](int, int) { return 1u; };
    return part;
}

// The source gives all 32 bits of a pixel, so the top byte is the alpha the file stores.
IconPart trueColourPart(int size, const BmpPixelSource& pixel)
{
    IconPart part;
    part.layout.width = size;
    part.layout.height = size;
    part.layout.bitsPerPixel = 32;
    part.pixel = pixel;
    return part;
}

class IconLoading : public picture_testing::LoadingFixture {
protected:
    IconLoading() : LoadingFixture("icon.ico", "ICON.ICO") {}
};

// Each image has its own colour, so one pixel tells which was chosen. The 48-pixel PNG is the
// largest but is passed over. Of the two 32-pixel images the 8-bit red one wins over the 4-bit
// green one, though it comes later in the file.
TEST_F(IconLoading, ShowsTheLargestThenTheDeepestImage)
{
    IconPart png = indexedPart(48, 8, 0);
    png.storeAsPng = true;
    const ScreenPicture picture = load(iconFile({indexedPart(16, 8, 0x0000FF), indexedPart(32, 4, 0x00FF00), png,
                                                 indexedPart(32, 8, 0xFF0000), indexedPart(24, 8, 0xFFFF00)}));

    EXPECT_EQ(picture.size, QSize(32, 32));
    EXPECT_EQ(picture.image.pixel(5, 5), 0xFFFF0000u);
}

TEST_F(IconLoading, MaskedPixelsAreTransparent)
{
    IconPart part = indexedPart(8, 4, 0x123456);
    // Two columns on the left and one row at the bottom: a mask read upside down or mirrored would
    // not match.
    part.transparent = [](int x, int y) { return x < 2 || y == 7; };

    const ScreenPicture picture = load(iconFile({part}));

    EXPECT_EQ(picture.image.format(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 8; ++y) {
        // A masked pixel is 0 throughout, colour as well as alpha, as a premultiplied picture
        // needs.
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(picture.image.pixel(x, y), part.transparent(x, y) ? 0u : 0xFF123456u) << x << ", " << y;
    }
}

TEST_F(IconLoading, MaskFollowsTheVisiblePart)
{
    IconPart part = indexedPart(16, 8, 0x00FF00);
    // A single masked pixel off the diagonal, so that an offset missed in the mask or swapped axes
    // would show.
    part.transparent = [](int x, int y) { return x == 8 && y == 7; };

    // 16 on 5: excess 11, so columns and rows 5 to 9 show.
    const ScreenPicture picture = load(iconFile({part}), QSize(5, 5));

    ASSERT_EQ(picture.visible, QRect(5, 5, 5, 5));
    // The masked pixel (8, 7) less the visible part's corner (5, 5) is (3, 2). Its mirror (2, 3)
    // must keep the colour.
    EXPECT_EQ(picture.image.pixel(3, 2), 0u);
    EXPECT_EQ(picture.image.pixel(2, 3), 0xFF00FF00u);
}

TEST_F(IconLoading, AlphaOf32BitImagesRulesOverTheMask)
{
    IconPart part = trueColourPart(2, [](int x, int) { return x == 0 ? 0xFF204060u : 0x80FF0000u; });
    // The mask hides everything, so any pixel still seen owes it to its own alpha.
    part.transparent = [](int, int) { return true; };

    const ScreenPicture picture = load(iconFile({part}));

    EXPECT_EQ(picture.image.pixel(0, 0), 0xFF204060u);
    // Only alpha is compared, because premultiplying changes the colour of a half-transparent
    // pixel.
    EXPECT_EQ(qAlpha(picture.image.pixel(1, 1)), 0x80);
}

TEST_F(IconLoading, ThirtyTwoBitImageWithoutAlphaOrMaskIsOpaque)
{
    // Alpha is 0 in every pixel. That counts as an image without alpha, not as an invisible one.
    IconPart part = trueColourPart(2, [](int, int) { return 0x00336699u; });
    // At 32 bits the mask may be missing; the 4-bit image without one is refused in the test
    // below.
    part.storeMask = false;

    const ScreenPicture picture = load(iconFile({part}));

    EXPECT_EQ(picture.image.pixel(1, 0), 0xFF336699u);
}

TEST_F(IconLoading, BrokenIconsAreNotValid)
{
    const std::string good = iconFile({indexedPart(8, 4, 0x123456)});
    // The patched cases start from this icon, so it must load for their failures to come from the
    // patch alone.
    ASSERT_EQ(messageOf(good), "loaded");
    IconPart png = indexedPart(8, 4, 0);
    png.storeAsPng = true;
    IconPart noMask = indexedPart(8, 4, 0);
    noMask.storeMask = false;
    IconPart badIndex = indexedPart(8, 4, 0);
    // Only the last column uses index 2, one past the two-entry palette.
    badIndex.pixel = [](int x, int) { return x == 7 ? 2u : 1u; };
    // Works on a copy, so each case carries one change. Offset 2 spans two 16-bit fields, the type
    // and the image count: 0x00010002 is type 2 with one image, 0x00000001 type 1 with none. The
    // first directory entry starts at 6, with its image's length at 8 and its position at 12
    // within it.
    const auto patched = [&good](std::size_t offset, std::uint32_t value) {
        std::string bytes = good;
        picture_testing::patch32(bytes, offset, value);
        return bytes;
    };

    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"only a PNG image", iconFile({png})},
        {"a cursor, not an icon", patched(2, 0x00010002)},
        {"no images", patched(2, 0x00000001)},
        {"an image past the file's end", patched(6 + 12, 100000)},
        {"an image larger than the file", patched(6 + 8, 100000)},
        {"a mask left out", iconFile({noMask})},
        {"an index beyond the palette", iconFile({badIndex})},
        {"a broken image beside a good one", iconFile({indexedPart(8, 4, 0x123456), noMask})},
        {"an empty file", ""},
    };
    // The message is the same for every case, so the description is what tells a failure apart.
    for (const auto& c : cases)
        EXPECT_EQ(messageOf(c.bytes), "Icon image is not valid") << c.what;
}

} // namespace
