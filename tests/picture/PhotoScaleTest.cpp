// The JPEG DCT scale a plan is decoded at, the area scaler's three-tap loop
// against its general one, and PNG transparency from a tRNS chunk alone.
#include "platform/picture/photo/AreaScaler.h"
#include "platform/picture/photo/JpegReader.h"
#include "platform/picture/photo/PhotoPlan.h"
#include "tests/picture/PhotoFixtures.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

using namespace platform;
using picture_testing::Pixels;

TEST(JpegScale, TheSmallestEighthsThatStillHoldTheOutput)
{
    const struct {
        int width, height;
        Orientation orientation;
        int screenWidth, screenHeight;
        PictureFit fit;
        unsigned eighths;
    } cases[] = {
        {6000, 4000, Orientation::Normal, 1920, 1080, PictureFit::FitToScreen, 3},    // 1620x1080 of 2250x1500
        {6000, 4000, Orientation::Normal, 3840, 2160, PictureFit::FitToScreen, 5},    // 3240x2160 of 3750x2500
        {4000, 6000, Orientation::TurnRight, 1920, 1080, PictureFit::FitToScreen, 3}, // the sides swapped
        {6000, 4000, Orientation::Normal, 750, 500, PictureFit::FitToScreen, 1},      // exactly 1/8
        {6000, 4000, Orientation::Normal, 600, 400, PictureFit::FitToScreen, 1}, // below 1/8: the scaler does the rest
        {1000, 1000, Orientation::Normal, 875, 875, PictureFit::FitToScreen, 7}, // exactly 7/8
        {1000, 1000, Orientation::Normal, 876, 876, PictureFit::FitToScreen, 8}, // a pixel more than 7/8
        {1001, 1001, Orientation::Normal, 876, 876, PictureFit::FitToScreen, 7}, // 7/8 rounds its sides up
        {800, 600, Orientation::Normal, 1920, 1080, PictureFit::FitToScreen, 8}, // not scaled
        {6000, 4000, Orientation::Normal, 1920, 1080, PictureFit::Unscaled, 8},
        {4000, 4000, Orientation::Normal, 1000, 500, PictureFit::FillScreen, 2}, // the middle half of 1/4
        {4000, 4000, Orientation::Normal, 1001, 500, PictureFit::FillScreen, 3}, // its part rounded inward
        {400, 300, Orientation::Normal, 1920, 1080, PictureFit::FillScreen, 8},  // scaled up
    };
    for (const auto& c : cases) {
        const PhotoPlan plan = planPhoto({c.width, c.height, c.orientation}, c.screenWidth, c.screenHeight, c.fit);
        EXPECT_EQ(jpegEighths(plan, c.width, c.height), c.eighths)
            << c.width << "x" << c.height << " on " << c.screenWidth << "x" << c.screenHeight;
    }
}

// The three-tap loop takes every ratio under 2 across, and must sum exactly as the general one does, the
// right edge (where its taps start early) included.
TEST(AreaScaler, ThreeTapsGiveTheGeneralLoopsSums)
{
    std::mt19937 random(11);
    const auto anyPixel = picture_testing::anyPremultiplied(random);
    const struct {
        int inWidth, inHeight, outWidth, outHeight;
    } cases[] = {
        {3, 2, 2, 1}, {4, 4, 3, 4}, {7, 5, 4, 3}, {19, 3, 10, 2}, {64, 48, 33, 25}, {17, 4, 17, 3}, {2250, 3, 1620, 2},
    };
    for (const auto& c : cases) {
        const Pixels in = picture_testing::pixelsOf(c.inWidth, c.inHeight, anyPixel);
        const auto scaled = [&](AreaScaler::Across across) {
            Pixels out{c.outWidth, c.outHeight, {}};
            AreaScaler scaler(
                c.inWidth, c.inHeight, c.outWidth, c.outHeight,
                [&](const std::uint32_t* row) { out.values.insert(out.values.end(), row, row + c.outWidth); }, across);
            for (int y = 0; y < c.inHeight; ++y)
                scaler.put(in.values.data() + static_cast<std::ptrdiff_t>(y) * c.inWidth);
            return out;
        };
        const Pixels general = scaled(AreaScaler::Across::General);
        EXPECT_EQ(general.values, scaled(AreaScaler::Across::Fastest).values)
            << c.inWidth << "x" << c.inHeight << " to " << c.outWidth << "x" << c.outHeight;
        EXPECT_LE(
            picture_testing::largestDifference(general, picture_testing::areaAverage(in, c.outWidth, c.outHeight)), 1);
    }
}

std::uint32_t crc32(const std::string& bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= static_cast<std::uint8_t>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 1 ? crc >> 1 ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

std::string bigEndian32(std::uint32_t value)
{
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

// An RGB file without an alpha channel is transparent where a tRNS chunk names its colour.
TEST(PhotoAlpha, ATrnsColourIsTransparentInAFileWithoutAlpha)
{
    const auto pixel = [](int x, int) { return x == 1 ? 0xFF102030u : 0xFFC08040u; };
    std::string png = encodePng(3, 1, pixel);
    const std::string chunk = std::string("tRNS") + std::string("\0\x10\0\x20\0\x30", 6);
    // After the signature and the IHDR chunk: 8 + 4 + 4 + 13 + 4 bytes.
    png.insert(33, bigEndian32(6) + chunk + bigEndian32(crc32(chunk)));
    const picture_testing::PhotoFolder folder;
    const ScreenPicture picture = folder.load("A.PNG", png, {640, 480});
    const Pixels shown = picture_testing::pixelsOf(picture.image);
    ASSERT_EQ(shown.width, 3);
    EXPECT_EQ(shown.at(0, 0), 0xFFC08040u);
    EXPECT_EQ(shown.at(1, 0), 0x00000000u);
    EXPECT_EQ(shown.at(2, 0), 0xFFC08040u);
}

} // namespace
