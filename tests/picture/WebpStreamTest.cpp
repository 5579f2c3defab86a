// A WebP larger than the 256 KiB pieces the reader feeds libwebp: the rows that come
// piece by piece are the rows of the one-call decode.
#include "tests/picture/PhotoFixtures.h"

#include <gtest/gtest.h>

#include <cstring>

#include <webp/decode.h>

namespace {

using namespace platform;
using picture_testing::Pixels;

// Noise hardly compresses, so lossy and lossless files alike stay larger than one piece.
std::string noiseWebp(int width, int height, bool lossless)
{
    return encodeWebp(width, height, picture_testing::noisePixel, {.lossless = lossless});
}

Pixels oneCallDecode(const std::string& file)
{
    Pixels pixels;
    // libwebp allocates this buffer, so it goes back through WebPFree once copied. Its bytes run
    // blue, green, red, alpha, which a little-endian machine reads as one 0xAARRGGBB value, hence
    // four bytes for each element copied.
    std::uint8_t* bgra =
        WebPDecodeBGRA(reinterpret_cast<const std::uint8_t*>(file.data()), file.size(), &pixels.width, &pixels.height);
    if (bgra == nullptr)
        return pixels;
    pixels.values.resize(static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height));
    std::memcpy(pixels.values.data(), bgra, pixels.values.size() * 4);
    WebPFree(bgra);
    return pixels;
}

TEST(WebpStream, AFileOfManyPiecesDecodesAsInOneCall)
{
    const picture_testing::PhotoFolder folder;
    for (const bool lossless : {false, true}) {
        const std::string file = noiseWebp(640, 1200, lossless);
        // 1 << 19 is 524288 bytes, two whole pieces, so the reader needs at least a third; a
        // smaller file would leave the joins between pieces untested.
        ASSERT_GT(file.size(), std::size_t{1} << 19) << "lossless " << lossless;
        const Pixels expected = oneCallDecode(file);
        ASSERT_EQ(expected.width, 640);
        const ScreenPicture shown = folder.load("A.WEBP", file, {640, 1200});
        EXPECT_EQ(picture_testing::largestDifference(picture_testing::pixelsOf(shown.image), expected), 0)
            << "lossless " << lossless;
    }
}

} // namespace
