// Icon files: which image shows, its mask or alpha, and broken icons.
#include "platform/base/Errors.h"
#include "platform/painting/ScreenPicture.h"
#include "tests/picture/DecodeInMemory.h"
#include "tests/painting/LoadingFixture.h"
#include "tests/picture/PictureFixtures.h"
#include "tests/support/ReadCount.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using namespace platform;
using picture_testing::iconFile;
using picture_testing::iconImage;
using picture_testing::IconPart;

// Builds icon files in memory from part descriptions, loads them through the fixture and compares
// the resulting picture or error message with what the parts should give. The part builders fix
// layout and pixels, and a test then adjusts the mask, the PNG flag or raw bytes of the finished
// file. Tests of the choice between images give the candidates different colours or sizes, so the
// result tells which one was read. Pixel functions and masks take coordinates from the top left,
// like the loaded image.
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

// There is no palette here: the source's value is the whole pixel, with alpha in its top byte, so
// a test decides through it whether the image has any alpha.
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

// The 48 x 48 PNG is the largest but is passed over, not treated as an error. Of the two 32 x 32
// images the 8-bit one wins over the 4-bit one, which gives red. It is neither first nor last in
// the file, so picking by position would fail.
TEST_F(IconLoading, ShowsTheLargestThenTheDeepestImage)
{
    IconPart png = indexedPart(48, 8, 0);
    png.storeAsPng = true;
    const ScreenPicture picture = load(iconFile({indexedPart(16, 8, 0x0000FF), indexedPart(32, 4, 0x00FF00), png,
                                                 indexedPart(32, 8, 0xFF0000), indexedPart(24, 8, 0xFFFF00)}));

    EXPECT_EQ(picture.size, QSize(32, 32));
    EXPECT_EQ(picture.image.pixel(5, 5), 0xFFFF0000u);
}

// The directory alone decides; the image's own header then tells its true
// size. Here the directory calls the 8 x 8 image 32 x 32.
TEST_F(IconLoading, ChoosesTheImageFromTheDirectoryAlone)
{
    // Bytes 6 and 7 are the width and height of the first directory entry, straight after the
    // 6-byte file header. The second image, truly 16 x 16, now loses to a claimed 32 x 32.
    std::string bytes = iconFile({indexedPart(8, 4, 0xFF0000), indexedPart(16, 4, 0x00FF00)});
    bytes[6] = 32;
    bytes[7] = 32;

    const ScreenPicture picture = load(bytes);

    EXPECT_EQ(picture.size, QSize(8, 8));
    EXPECT_EQ(picture.image.pixel(2, 2), 0xFFFF0000u);
}

// 1000 directory entries of one 4096 x 4096 image with a short colour table
// (a 19 MB file, nearly all of it a hole): one image is read, not 1000.
TEST_F(IconLoading, ManyEntriesOfOneLargeImageCostOneImage)
{
    constexpr int entries = 1000;
    constexpr int side = 4096;
    // A 1 x 1 image supplies a well-formed header and palette, and the patches then enlarge it
    // without 16 million pixels being built in memory.
    IconPart part = indexedPart(1, 8, 0x0000FF);
    std::string image = iconImage(part);
    picture_testing::patch32(image, 4, side);
    // The height in an icon's bitmap header counts the colour rows and the mask rows together,
    // hence twice the side.
    picture_testing::patch32(image, 8, 2 * side);
    picture_testing::patch32(image, 20, 0);
    image.resize(40 + 2 * 4); // the header and the two colours; the rest is a hole
    // Header and palette take 48 bytes, the colours 4096 x 4096 and the mask 4096 rows of 512
    // bytes: 18874416 bytes in all.
    const std::uint32_t imageBytes = 40 + 2 * 4 + side * side + side * (side / 8);
    std::string bytes;
    const auto put16 = [&bytes](int value) {
        bytes += {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
    };
    const auto put32 = [&](std::uint32_t value) {
        put16(static_cast<int>(value & 0xFFFF));
        put16(static_cast<int>(value >> 16));
    };
    put16(0);
    put16(1);
    put16(entries);
    const std::uint32_t imageAt = 6 + 16 * entries;
    for (int i = 0; i < entries; ++i) {
        // The explicit length is needed because the literal starts with a zero byte and would
        // otherwise give an empty string.
        bytes += std::string("\0\0\0\0", 4); // 256 x 256 as far as one byte can say, no colour count
        put16(1);
        put16(8);
        put32(imageBytes);
        // Each entry points at the same offset, 16006, just past the directory of 1000 entries of
        // 16 bytes.
        put32(imageAt);
    }
    bytes += image;

    const std::uint64_t readBefore = testing_support::bytesReadBy("self");
    const ScreenPicture picture = loadSparse(bytes, imageAt + imageBytes);
    const std::uint64_t read = testing_support::bytesReadBy("self") - readBefore;

    EXPECT_EQ(picture.size, QSize(side, side));
    // The hole reads as zeros: colour index 0, which is black, and mask bit 0, which is opaque.
    EXPECT_EQ(picture.image.pixel(0, 0), 0xFF000000u);
    // Scanning every entry read it 1000 times over, many seconds' work.
    EXPECT_LT(read, 2 * std::uint64_t{imageBytes}) << "more than one image was read";
}

TEST_F(IconLoading, MaskedPixelsAreTransparent)
{
    IconPart part = indexedPart(8, 4, 0x123456);
    // The left columns and the bottom row are masked, but not their opposites, so a mask read
    // mirrored or upside down would fail.
    part.transparent = [](int x, int y) { return x < 2 || y == 7; };

    const ScreenPicture picture = load(iconFile({part}));

    EXPECT_EQ(picture.image.format(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(picture.image.pixel(x, y), part.transparent(x, y) ? 0u : 0xFF123456u) << x << ", " << y;
    }
}

TEST_F(IconLoading, MaskFollowsTheVisiblePart)
{
    IconPart part = indexedPart(16, 8, 0x00FF00);
    // Picture pixel (8, 7) is image pixel (3, 2) once 5 is taken off both. The opaque check at (2,
    // 3) is picture pixel (7, 8), which would be clear if the mask's axes were swapped.
    part.transparent = [](int x, int y) { return x == 8 && y == 7; };

    // 16 on 5: excess 11, so columns and rows 5 to 9 show.
    const ScreenPicture picture = load(iconFile({part}), QSize(5, 5));

    ASSERT_EQ(picture.visible, QRect(5, 5, 5, 5));
    EXPECT_EQ(picture.image.pixel(3, 2), 0u);
    EXPECT_EQ(picture.image.pixel(2, 3), 0xFF00FF00u);
}

TEST_F(IconLoading, AlphaOf32BitImagesRulesOverTheMask)
{
    IconPart part = trueColourPart(2, [](int x, int) { return x == 0 ? 0xFF204060u : 0x80FF0000u; });
    // The mask calls each pixel transparent, so whatever shows does so by its alpha alone.
    part.transparent = [](int, int) { return true; };

    const ScreenPicture picture = load(iconFile({part}));

    EXPECT_EQ(picture.image.pixel(0, 0), 0xFF204060u);
    // Only the alpha is compared, since in premultiplied form the red of a half-transparent pixel
    // is scaled down with it.
    EXPECT_EQ(qAlpha(picture.image.pixel(1, 1)), 0x80);
}

// An alpha byte of zero throughout counts as no alpha, not as an invisible picture. A 32-bit image
// may also lack its mask, while the 4-bit image without one in BrokenIconsAreNotValid is refused.
TEST_F(IconLoading, ThirtyTwoBitImageWithoutAlphaOrMaskIsOpaque)
{
    IconPart part = trueColourPart(2, [](int, int) { return 0x00336699u; });
    part.storeMask = false;

    const ScreenPicture picture = load(iconFile({part}));

    EXPECT_EQ(picture.image.pixel(1, 0), 0xFF336699u);
}

TEST_F(IconLoading, BrokenIconsAreNotValid)
{
    // Loading the unpatched icon first shows that the failures below come from the one change each
    // case makes.
    const std::string good = iconFile({indexedPart(8, 4, 0x123456)});
    ASSERT_EQ(messageOf(good), "loaded");
    IconPart png = indexedPart(8, 4, 0);
    png.storeAsPng = true;
    IconPart noMask = indexedPart(8, 4, 0);
    noMask.storeMask = false;
    IconPart badIndex = indexedPart(8, 4, 0);
    // The palette has two entries, so index 2 in the last column is the first value out of range.
    badIndex.pixel = [](int x, int) { return x == 7 ? 2u : 1u; };
    // Works on a copy, so patches do not add up. Values are stored low byte first: 0x00010002 at
    // offset 2 sets the type to 2 and the count to 1, and 0x00000001 sets type 1 and count 0. In
    // the first directory entry, which starts at 6, offset 8 holds the image's size and offset 12
    // its position.
    const auto patched = [&good](std::size_t offset, std::uint32_t value) {
        std::string bytes = good;
        picture_testing::patch32(bytes, offset, value);
        return bytes;
    };

    // The case with two images shows that there is no falling back: the 8 x 8 image without a mask
    // is chosen for its size, and its failure fails the icon although the 4 x 4 one is good.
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
        {"the chosen image broken beside a good one", iconFile({indexedPart(4, 4, 0x123456), noMask})},
        {"an empty file", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(messageOf(c.bytes), "Icon image is not valid") << c.what;
}

} // namespace
