// Hand-made RLE streams: the escapes, pixels they skip, and every way a
// stream can try to leave the picture.
#include "platform/base/Errors.h"
#include "tools/writer/BmpWriter.h"
#include "tests/picture/DecodeInMemory.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;
using picture_testing::decodeBmpBytes;

constexpr std::uint32_t clear = 0; // a pixel the stream skipped
constexpr std::uint32_t red = 0xFFFF0000;
constexpr std::uint32_t green = 0xFF00FF00;
constexpr std::uint32_t blue = 0xFF0000FF;

std::string rleFile(int bits, int width, int height, std::initializer_list<int> stream, int paletteEntries = 3)
{
    BmpLayout layout;
    layout.width = width;
    layout.height = height;
    layout.bitsPerPixel = bits;
    layout.compression = bits == 8 ? BmpCompression::Rle8 : BmpCompression::Rle4;
    layout.palette = {0xFF0000, 0x00FF00, 0x0000FF};
    layout.palette.resize(static_cast<std::size_t>(paletteEntries));
    std::string bytes;
    for (const int byte : stream)
        bytes.push_back(static_cast<char>(byte));
    return encodeBmpAroundPixelData(layout, bytes);
}

TEST(RleStream, DeltaAndEarlyEndsLeaveSkippedPixelsTransparent)
{
    // Bottom row: two red, then a delta of one right and one up lands on the
    // middle row at x 3; one green there; the bitmap ends before the top row.
    const auto decoded = decodeBmpBytes(rleFile(8, 4, 3, {2, 0, 0, 2, 1, 1, 1, 1, 0, 1}));

    EXPECT_EQ(decoded.opacity, Opacity::Transparent);
    EXPECT_EQ(decoded.pixels, (std::vector<std::uint32_t>{
                                  clear, clear, clear, clear, //
                                  clear, clear, clear, green, //
                                  red, red, clear, clear,     //
                              }));
}

TEST(RleStream, EndOfLineSkipsTheRestOfTheRow)
{
    const auto decoded = decodeBmpBytes(rleFile(8, 3, 2, {1, 2, 0, 0, 3, 1, 0, 1}));

    EXPECT_EQ(decoded.pixels, (std::vector<std::uint32_t>{green, green, green, blue, clear, clear}));
}

TEST(RleStream, AbsoluteRunsAreWordAligned)
{
    // Three literal pixels and a pad byte, then a run: the run is read after
    // the padding.
    const auto decoded = decodeBmpBytes(rleFile(8, 5, 1, {0, 3, 2, 1, 0, 0xEE, 2, 1, 0, 1}));

    EXPECT_EQ(decoded.opacity, Opacity::Opaque);
    EXPECT_EQ(decoded.pixels, (std::vector<std::uint32_t>{blue, green, red, green, green}));
}

TEST(RleStream, Rle4RunsAlternateTheirTwoNibbles)
{
    // An encoded run of 5 from 0x12; then 3 literal nibbles 2,0,1 in two bytes
    // (padded to a word); the row is 8 wide.
    const auto decoded = decodeBmpBytes(rleFile(4, 8, 1, {5, 0x12, 0, 3, 0x20, 0x10, 0, 1}));

    EXPECT_EQ(decoded.pixels, (std::vector<std::uint32_t>{green, blue, green, blue, green, blue, red, green}));
}

TEST(RleStream, MissingEndOfBitmapAfterTheLastRowIsAccepted)
{
    const auto decoded = decodeBmpBytes(rleFile(8, 2, 2, {2, 0, 0, 0, 2, 1}));

    EXPECT_EQ(decoded.opacity, Opacity::Opaque);
    EXPECT_EQ(decoded.pixels, (std::vector<std::uint32_t>{green, green, red, red}));
}

// Each stream on a 4 x 2 picture with a three-colour palette is not valid.
TEST(RleStream, StreamsThatLeaveThePictureOrItsPaletteAreNotValid)
{
    const struct {
        const char* what;
        int bits;
        std::initializer_list<int> stream;
    } cases[] = {
        {"a run past the row's end", 8, {5, 0, 0, 1}},
        {"a run after another fills the row", 8, {3, 0, 2, 0, 0, 1}},
        {"an absolute run past the row's end", 8, {0, 5, 0, 0, 0, 0, 0, 0, 0, 1}},
        {"a delta past the row's end", 8, {0, 2, 5, 0, 0, 1}},
        {"a delta above the top row", 8, {0, 2, 0, 3, 0, 1}},
        {"a run after the last end-of-line", 8, {0, 0, 0, 0, 1, 0, 0, 1}},
        {"an end-of-line past the top", 8, {0, 0, 0, 0, 0, 0, 0, 1}},
        {"a run's index beyond the palette", 8, {2, 3, 0, 1}},
        {"an absolute index beyond the palette", 8, {0, 3, 0, 1, 7, 0, 0, 1}},
        {"a nibble beyond the palette", 4, {2, 0x05, 0, 1}},
        {"an RLE4 absolute run past the row's end", 4, {0, 6, 0, 0, 0, 0, 0, 1}},
        {"a stream that stops in the first row", 8, {2, 0}},
        {"a stream cut inside an absolute run", 8, {0, 4, 0, 1}},
        {"a stream cut inside a delta", 8, {0, 2, 1}},
        {"an empty stream", 8, {}},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(decodeBmpBytes(rleFile(c.bits, 4, 2, c.stream)), InvalidGraphic) << c.what;
    }
}

TEST(RleStream, BadDataOutsideTheVisiblePartStillFails)
{
    // The top row, decoded last, holds a bad index; the screen shows only
    // one pixel in the middle.
    const std::string file = rleFile(8, 8, 8, {8, 0, 0, 0, 8, 0, 0, 0, 8, 0, 0, 0, 8, 0, 0, 0, 8,
                                               0, 0, 0, 8, 0, 0, 0, 8, 0, 0, 0, 7, 0, 1, 9, 0, 1});

    EXPECT_THROW(decodeBmpBytes(file, 1, 1), InvalidGraphic);
}

TEST(RleStream, TopDownRleIsNotValid)
{
    std::string file = rleFile(8, 2, 2, {2, 0, 0, 0, 2, 1, 0, 1});
    picture_testing::patch32(file, 22, static_cast<std::uint32_t>(-2));

    EXPECT_THROW(decodeBmpBytes(file), InvalidGraphic);
}

} // namespace
