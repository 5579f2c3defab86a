// JPEG photos turned as their EXIF Orientation tag says, whole, cropped to a
// screen and fitted to one.
#include "platform/picture/PixelWindow.h"
#include "platform/picture/photo/PhotoPlan.h"
#include "tests/picture/PhotoFixtures.h"

#include <QTransform>

#include <gtest/gtest.h>

namespace {

using namespace platform;
using picture_testing::Pixels;

// The sides differ, so a quarter turn that forgets to swap width and height already shows in the
// size.
constexpr int storedWidth = 24;
constexpr int storedHeight = 16;

// Four quadrants of their own colour over a gradient, so that every turn and
// mirror looks different.
std::uint32_t quadrants(int x, int y)
{
    // The quadrants meet at x = 12 and y = 8. Pixel (5, 2) lies top left and gets 0xE02020 + 5 + 6
    // = 0xE0202B.
    const std::uint32_t base = x >= storedWidth / 2 ? (y >= storedHeight / 2 ? 0x2020E0u : 0x20E020u)
                                                    : (y >= storedHeight / 2 ? 0xE0E020u : 0xE02020u);
    return 0xFF000000u | (base + static_cast<std::uint32_t>(x + y * 3));
}

// The picture as seen, by Qt's account of each orientation.
QImage turned(const QImage& stored, int orientation)
{
    // QTransform turns clockwise for positive angles, as y points down in an image; a 24 x 16
    // picture becomes 16 x 24.
    const auto right = QTransform().rotate(90);
    switch (orientation) {
    case 2: return stored.mirrored(true, false);
    case 3: return stored.transformed(QTransform().rotate(180));
    case 4: return stored.mirrored(false, true);
    // The turn followed by the mirroring swaps the axes: stored pixel (x, y) ends up at (y, x).
    case 5: return stored.transformed(right).mirrored(true, false);
    case 6: return stored.transformed(right);
    // This swaps the axes about the other diagonal: stored pixel (0, 0) ends up at (15, 23), the
    // bottom right corner.
    case 7: return stored.transformed(right).mirrored(false, true);
    case 8: return stored.transformed(QTransform().rotate(270));
    default: return stored;
    }
}

TEST(ExifOrientation, EachOfTheEightTurnsThePictureAsSeen)
{
    const picture_testing::PhotoFolder folder;
    const JpegOptions best{.quality = 100};
    // The reference goes through the same encoder and loader, so the JPEG loss is in both pictures
    // and the comparisons below can ask for a difference of 0.
    const QImage stored =
        folder.load("PLAIN.JPG", encodeJpeg(storedWidth, storedHeight, quadrants, best), {640, 480}).image;
    for (int orientation = 1; orientation <= 8; ++orientation) {
        // Exif data may be stored in either byte order, marked II (little-endian) or MM
        // (big-endian), and the tag must be read the same from both.
        for (const bool bigEndian : {false, true}) {
            JpegOptions options = best;
            options.orientation = orientation;
            options.bigEndianExif = bigEndian;
            const std::string file = encodeJpeg(storedWidth, storedHeight, quadrants, options);
            const Pixels seen = picture_testing::pixelsOf(turned(stored, orientation));
            const std::string label = "orientation " + std::to_string(orientation) + (bigEndian ? " MM" : " II");

            const ScreenPicture whole = folder.load("TURNED.JPG", file, {640, 480});
            EXPECT_EQ(whole.size, QSize(seen.width, seen.height)) << label;
            EXPECT_EQ(picture_testing::largestDifference(picture_testing::pixelsOf(whole.image), seen), 0) << label;

            // The crop is taken from the picture as seen, not as stored. Lying, 24 x 16 on 13 x 11
            // has an excess of 11 and 5 and shows from (5, 2); standing, 16 x 24 has 3 and 13 and
            // shows from (1, 6).
            const ScreenPicture part = folder.load("TURNED.JPG", file, {13, 11});
            const PixelRect shown = visiblePart(seen.width, seen.height, 13, 11);
            EXPECT_EQ(part.visible, QRect(shown.x, shown.y, shown.width, shown.height)) << label;
            EXPECT_EQ(picture_testing::largestDifference(
                          picture_testing::pixelsOf(part.image),
                          picture_testing::partOf(seen, shown.x, shown.y, shown.width, shown.height)),
                      0)
                << label;

            // Scaling need not match the plain area average bit for bit, so a difference of up to
            // 12 passes here. A wrong size ends the test before any pixels are compared.
            const ScreenPicture fitted = folder.load("TURNED.JPG", file, {10, 10}, PictureFit::FitToScreen);
            const PixelRect size = fittedSize(seen.width, seen.height, 10, 10);
            ASSERT_EQ(fitted.size, QSize(size.width, size.height)) << label;
            EXPECT_LE(picture_testing::largestDifference(picture_testing::pixelsOf(fitted.image),
                                                         picture_testing::areaAverage(seen, size.width, size.height)),
                      12)
                << label;
        }
    }
}

} // namespace
