// Bitmaps fitted to a smaller screen, and the kinds that fitting leaves alone.
#include "platform/picture/photo/PhotoPlan.h"
#include "tools/writer/BmpWriter.h"
#include "tests/picture/PhotoFixtures.h"
#include "tests/picture/PictureFixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

// Builds the 50 x 30 layout each case starts from. Only depths up to 8 bits get a palette, and
// only 32 bits with BitFields gets its own header and masks.
BmpLayout layoutOf(int bits, BmpCompression compression = BmpCompression::None)
{
    BmpLayout layout;
    layout.width = 50;
    layout.height = 30;
    layout.bitsPerPixel = bits;
    layout.compression = compression;
    if (bits == 32 && compression == BmpCompression::BitFields) {
        layout.header = BmpHeader::V5;
        // The fourth mask takes the top byte, where the translucent pattern below puts its alpha.
        layout.masks = {0xFF0000, 0xFF00, 0xFF, 0xFF000000};
    }
    // Testing the depth first keeps the shift from being worked out for 32 bits, where it would be
    // undefined. At 8 bits the loop makes 256 entries; entry 2, for one, is 0x02060A.
    for (int i = 0; bits <= 8 && i < (1 << bits); ++i)
        layout.palette.push_back(static_cast<std::uint32_t>(i * 0x010305));
    return layout;
}

// Rows decoded a band at a time and scaled as they come (24 and 8 bits), or
// the whole picture first (RLE, alpha): the same area average either way.
TEST(FittedBitmap, IsTheAreaAverageOfTheWhole)
{
    // The factors keep each channel within its byte: the last column gives 49 * 5 = 245 and the
    // last row 29 * 8 = 232.
    const auto colour = [](int x, int y) { return 0xFF000000u | static_cast<std::uint32_t>(x * 5 << 16 | y * 8 << 8); };
    // Dividing x by 3 repeats each index along the row, which gives the RLE case runs to encode.
    const auto index = [](int x, int y) { return static_cast<std::uint32_t>((x / 3 + y) % 256); };
    // Colours here are straight, not premultiplied: at (2, 20) alpha is 10 and blue 160.
    const auto translucent = [](int x, int y) {
        return static_cast<std::uint32_t>(x * 5) << 24 | static_cast<std::uint32_t>(y * 8);
    };
    const struct {
        BmpLayout layout;
        BmpPixelSource pixel;
    } bitmaps[] = {
        {layoutOf(24), colour},
        {layoutOf(8), index},
        {layoutOf(8, BmpCompression::Rle8), index},
        {layoutOf(32, BmpCompression::BitFields), translucent},
    };
    const picture_testing::PhotoFolder folder;
    for (const auto& bitmap : bitmaps) {
        const std::string file = encodeBmp(bitmap.layout, bitmap.pixel);
        // The reference is the decoder's own unscaled picture, so what is tested is the fitting
        // and not the colours of the decode.
        const picture_testing::Pixels whole = picture_testing::pixelsOf(folder.load("A.BMP", file, {640, 480}).image);
        // These give 20 x 12 (limited by the width), 49 x 29 (one pixel less each way) and 5 x 3
        // (limited by the height).
        for (const QSize screen : {QSize(20, 20), QSize(49, 30), QSize(7, 3)}) {
            const ScreenPicture fitted = folder.load("A.BMP", file, screen, PictureFit::FitToScreen);
            const PixelRect size = fittedSize(50, 30, screen.width(), screen.height());
            ASSERT_EQ(fitted.size, QSize(size.width, size.height));
            EXPECT_EQ(fitted.visible, QRect(0, 0, size.width, size.height));
            EXPECT_LE(picture_testing::largestDifference(picture_testing::pixelsOf(fitted.image),
                                                         picture_testing::areaAverage(whole, size.width, size.height)),
                      1)
                << bitmap.layout.bitsPerPixel << " bits on " << screen.width() << "x" << screen.height();
        }
    }
}

// Icons (and metafiles, which are drawn) keep their own size when fitted.
TEST(FittedBitmap, IconsStayUnscaled)
{
    BmpLayout layout;
    layout.width = 32;
    layout.height = 32;
    const std::string icon = picture_testing::iconFile(
        {{layout, [](int x, int y) { return 0xFF000000u | static_cast<std::uint32_t>(x + y); }}});
    const picture_testing::PhotoFolder folder;
    const ScreenPicture picture = folder.load("A.ICO", icon, {16, 8}, PictureFit::FitToScreen);
    EXPECT_EQ(picture.size, QSize(32, 32));
    // The icon is cropped around its middle instead: (32 - 16) / 2 = 8 and (32 - 8) / 2 = 12.
    EXPECT_EQ(picture.visible, QRect(8, 12, 16, 8));
}

} // namespace
