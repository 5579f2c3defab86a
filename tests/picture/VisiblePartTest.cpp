// Which part of a centred, unscaled picture a screen shows, and that the
// decoder produces exactly that part for every kind of row layout.
#include "tools/writer/BmpWriter.h"
#include "platform/picture/PixelWindow.h"
#include "tests/picture/DecodeInMemory.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using namespace platform;

struct PartCase {
    int pictureWidth, pictureHeight, screenWidth, screenHeight;
    PixelRect expected;
};

TEST(VisiblePart, CentresWithTruncatingDivision)
{
    const PartCase cases[] = {
        {640, 480, 1920, 1080, {0, 0, 640, 480}},      // smaller: all of it
        {1920, 1080, 1920, 1080, {0, 0, 1920, 1080}},  // exactly the screen
        {1924, 1084, 1920, 1080, {2, 2, 1920, 1080}},  // even excess: cut alike on both sides
        {1923, 1083, 1920, 1080, {1, 1, 1920, 1080}},  // odd excess: one more on the right and bottom
        {1921, 1081, 1920, 1080, {0, 0, 1920, 1080}},  // an excess of one is cut on the right only
        {6000, 100, 1920, 1080, {2040, 0, 1920, 100}}, // wider only
        {100, 4001, 1920, 1080, {0, 1460, 100, 1080}}, // taller only, odd
        {INT_MAX, INT_MAX, 1920, 1080, {(INT_MAX - 1920) / 2, (INT_MAX - 1080) / 2, 1920, 1080}},
        {10, 10, 0, 0, {}}, // no screen: nothing shows
        {10, 10, -5, 7, {}},
        {0, 10, 100, 100, {}},
    };
    for (const PartCase& c : cases) {
        EXPECT_EQ(visiblePart(c.pictureWidth, c.pictureHeight, c.screenWidth, c.screenHeight), c.expected)
            << c.pictureWidth << "x" << c.pictureHeight << " on " << c.screenWidth << "x" << c.screenHeight;
    }
}

// Channel values that five bits hold exactly, so 16-bit pixels compare too.
std::uint32_t fiveBitExact(int k) { return static_cast<std::uint32_t>((k * 255 + 15) / 31); }
std::uint32_t colourAt(int x, int y) { return 0xFF000000u | fiveBitExact(x) << 8 | fiveBitExact(y); }

struct WindowCase {
    const char* name;
    int bitsPerPixel;
    BmpCompression compression;
    BmpRowOrder rowOrder;
};

class WindowDecoding : public testing::TestWithParam<WindowCase> {};

// Screens smaller than the 23 x 11 picture at odd and even excess, and one
// larger, for every layout: the window starts at bit offsets inside bytes for
// the small depths and at odd columns everywhere.
TEST_P(WindowDecoding, ProducesExactlyTheVisiblePart)
{
    const WindowCase& c = GetParam();
    constexpr int width = 23;
    constexpr int height = 11;
    BmpLayout layout;
    layout.width = width;
    layout.height = height;
    layout.bitsPerPixel = c.bitsPerPixel;
    layout.compression = c.compression;
    layout.rowOrder = c.rowOrder;
    const bool indexed = c.bitsPerPixel <= 8;
    const int entries = indexed ? 1 << c.bitsPerPixel : 0;
    for (int i = 0; i < entries; ++i)
        layout.palette.push_back(static_cast<std::uint32_t>(i * 0x010101 + 0x400000));
    const auto indexAt = [entries](int x, int y) { return static_cast<std::uint32_t>((x + 3 * y) % entries); };
    const std::string file = encodeBmp(layout, [&](int x, int y) { return indexed ? indexAt(x, y) : colourAt(x, y); });

    for (const auto& [screenWidth, screenHeight] : {std::pair{20, 8}, {19, 7}, {4, 3}, {1, 1}, {30, 40}}) {
        const auto decoded = picture_testing::decodeBmpBytes(file, screenWidth, screenHeight);
        const PixelRect expected = visiblePart(width, height, screenWidth, screenHeight);
        ASSERT_EQ(decoded.window, expected);
        for (int y = 0; y < expected.height; ++y) {
            for (int x = 0; x < expected.width; ++x) {
                const int px = expected.x + x;
                const int py = expected.y + y;
                const std::uint32_t want = indexed ? 0xFF000000u | layout.palette[indexAt(px, py)] : colourAt(px, py);
                ASSERT_EQ(decoded.at(x, y), want)
                    << "screen " << screenWidth << "x" << screenHeight << " at " << x << ", " << y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, WindowDecoding,
                         testing::Values(WindowCase{"bits1", 1, BmpCompression::None, BmpRowOrder::BottomUp},
                                         WindowCase{"bits4", 4, BmpCompression::None, BmpRowOrder::TopDown},
                                         WindowCase{"rle4", 4, BmpCompression::Rle4, BmpRowOrder::BottomUp},
                                         WindowCase{"bits8", 8, BmpCompression::None, BmpRowOrder::BottomUp},
                                         WindowCase{"rle8", 8, BmpCompression::Rle8, BmpRowOrder::BottomUp},
                                         WindowCase{"bits16", 16, BmpCompression::None, BmpRowOrder::BottomUp},
                                         WindowCase{"bits24", 24, BmpCompression::None, BmpRowOrder::BottomUp},
                                         WindowCase{"bits24TopDown", 24, BmpCompression::None, BmpRowOrder::TopDown},
                                         WindowCase{"bits32", 32, BmpCompression::None, BmpRowOrder::BottomUp}),
                         [](const auto& instance) { return std::string(instance.param.name); });

} // namespace
