// The area scaler's vector loops at the edges of their range: channels at 0 and 255 (where a sum is largest), each
// channel distinct (so that none lands in another's place), and output rows whose width leaves a remainder.
#include "platform/picture/photo/AreaScaler.h"
#include "tests/picture/PhotoFixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;
using picture_testing::Pixels;

Pixels scaled(const Pixels& in, int width, int height, AreaScaler::Across across)
{
    Pixels out{width, height, {}};
    AreaScaler scaler(
        in.width, in.height, width, height,
        [&](const std::uint32_t* row) { out.values.insert(out.values.end(), row, row + width); }, across);
    for (int y = 0; y < in.height; ++y)
        scaler.put(in.values.data() + static_cast<std::ptrdiff_t>(y) * in.width);
    return out;
}

TEST(AreaScalerEdges, FullAndDistinctChannelsKeepTheirValues)
{
    const struct {
        const char* name;
        std::function<std::uint32_t(int x, int y)> pixel;
    } patterns[] = {
        {"all full", [](int, int) { return 0xFFFFFFFFu; }},
        {"each channel its own", [](int, int) { return 0xFFC08040u; }},
        {"full and empty columns", [](int x, int) { return x % 2 == 0 ? 0xFFFFFFFFu : 0u; }},
        {"full and empty rows", [](int, int y) { return y % 3 == 0 ? 0xFFFFFFFFu : 0xFF000000u; }},
        {"channels apart", [](int x, int y) { return (x + y) % 2 == 0 ? 0xFF00FF00u : 0x80800000u; }},
    };
    const struct {
        int inWidth, inHeight, outWidth, outHeight;
    } sizes[] = {
        {3750, 4, 3240, 3}, // 5/8 of a 24 MP photo fitted to 4K
        {2250, 4, 1620, 3}, // 3/8 of it fitted to 1080p
        {9, 9, 5, 5},       // five wide: one past a group of four
        {7, 3, 6, 2},       // two wide groups short of a pixel
        {5, 5, 1, 1},       // the whole to one pixel
        {64, 64, 7, 9},     // far over three taps
        {3, 1, 3, 1},       // not scaled at all
    };
    for (const auto& pattern : patterns) {
        for (const auto& size : sizes) {
            const Pixels in = picture_testing::pixelsOf(size.inWidth, size.inHeight, pattern.pixel);
            SCOPED_TRACE(testing::Message() << pattern.name << ", " << size.inWidth << "x" << size.inHeight << " to "
                                            << size.outWidth << "x" << size.outHeight);
            const Pixels fastest = scaled(in, size.outWidth, size.outHeight, AreaScaler::Across::Fastest);
            EXPECT_EQ(fastest.values, scaled(in, size.outWidth, size.outHeight, AreaScaler::Across::General).values);
            EXPECT_LE(picture_testing::largestDifference(
                          fastest, picture_testing::areaAverage(in, size.outWidth, size.outHeight)),
                      1);
        }
        // A picture of one value keeps it exactly.
        const Pixels flat = picture_testing::pixelsOf(37, 11, [&](int, int) { return pattern.pixel(0, 0); });
        for (const std::uint32_t pixel : scaled(flat, 29, 10, AreaScaler::Across::Fastest).values)
            ASSERT_EQ(pixel, pattern.pixel(0, 0)) << pattern.name;
    }
}

} // namespace
