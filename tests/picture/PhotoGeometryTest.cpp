// Fitting a picture to the screen and the area-averaging scaler behind it.
#include "platform/picture/photo/AreaScaler.h"
#include "platform/picture/photo/PhotoPlan.h"
#include "tests/picture/PhotoFixtures.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace platform;
using picture_testing::Pixels;

TEST(FittedSize, ScalesDownToFitWholeAndNeverUp)
{
    const struct {
        int width, height, screenWidth, screenHeight, fittedWidth, fittedHeight;
    } cases[] = {
        {6000, 4000, 1920, 1080, 1620, 1080},                                       // limited by the height
        {4000, 6000, 1920, 1080, 720, 1080},  {3840, 2160, 1920, 1080, 1920, 1080}, // the same proportions
        {4000, 1000, 1920, 1080, 1920, 480},                                        // limited by the width
        {1921, 1080, 1920, 1080, 1920, 1079},                                       // 1079.44 rounds down
        {1000, 2001, 1920, 1000, 500, 1000},                                        // 499.75 rounds up
        {1920, 1080, 1920, 1080, 1920, 1080},                                       // fits: as it is
        {64, 48, 1920, 1080, 64, 48},                                               // smaller: never scaled up
        {100000, 1, 1920, 1080, 1920, 1},                                           // a side never shrinks to nothing
        {1, 100000, 1920, 1080, 1, 1080},
    };
    for (const auto& c : cases) {
        const PixelRect fitted = fittedSize(c.width, c.height, c.screenWidth, c.screenHeight);
        EXPECT_EQ(fitted, (PixelRect{0, 0, c.fittedWidth, c.fittedHeight}))
            << c.width << "x" << c.height << " on " << c.screenWidth << "x" << c.screenHeight;
    }
}

Pixels scaled(const Pixels& in, int width, int height)
{
    return picture_testing::scaledBy<AreaScaler>(in, width, height);
}

TEST(AreaScaler, GivesTheAreaAverageAtAnyFactor)
{
    std::mt19937 random(7);
    const auto anyPixel = picture_testing::anyPremultiplied(random);
    const struct {
        int inWidth, inHeight, outWidth, outHeight;
    } cases[] = {
        {7, 5, 3, 2}, {64, 48, 17, 13}, {10, 10, 10, 3}, {10, 10, 3, 10}, {5, 1, 1, 1}, {9, 9, 9, 9}, {33, 7, 32, 6},
    };
    for (const auto& c : cases) {
        const Pixels in = picture_testing::pixelsOf(c.inWidth, c.inHeight, anyPixel);
        const Pixels out = scaled(in, c.outWidth, c.outHeight);
        EXPECT_LE(picture_testing::largestDifference(out, picture_testing::areaAverage(in, c.outWidth, c.outHeight)), 1)
            << c.inWidth << "x" << c.inHeight << " to " << c.outWidth << "x" << c.outHeight;
    }
}

// A pattern finer than the output's pixels averages out to grey, where
// sampling would give black and white bands.
TEST(AreaScaler, FineDetailTurnsGreyInsteadOfAliasing)
{
    const Pixels checks =
        picture_testing::pixelsOf(70, 70, [](int x, int y) { return (x + y) % 2 != 0 ? 0xFFFFFFFFu : 0xFF000000u; });
    const Pixels out = scaled(checks, 20, 20);
    const Pixels grey = picture_testing::pixelsOf(20, 20, [](int, int) { return 0xFF808080u; });
    EXPECT_LE(picture_testing::largestDifference(out, grey), 8);
}

} // namespace
