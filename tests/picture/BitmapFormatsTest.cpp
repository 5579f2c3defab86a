// Every layout the writer makes, decoded back to the pixels it was given.
#include "tools/writer/BmpWriter.h"
#include "tests/picture/DecodeInMemory.h"

#include <gtest/gtest.h>

#include <bit>

namespace {

using namespace platform;
using picture_testing::decodeBmpBytes;

// Odd sizes, so every bit depth has row padding and partly used bytes.
constexpr int width = 13;
// Thirteen pixels take 2 bytes at 1 bit, 7 at 4 bits with half of the last unused, and 39 at 24
// bits; rows are padded to a multiple of 4.
constexpr int height = 7;

std::uint32_t paletteColour(int i)
{
    // The multipliers are odd, so each channel takes a different value for every index from 0 to
    // 255, and a wrong index shows as a wrong colour. Index 1 gives 0x3565CC. The top byte stays
    // 0; the test adds the alpha.
    return static_cast<std::uint32_t>((i * 53) & 0xFF) << 16 | static_cast<std::uint32_t>((i * 101) & 0xFF) << 8 |
           static_cast<std::uint32_t>((i * 197 + 7) & 0xFF);
}

std::vector<std::uint32_t> paletteOf(int entries)
{
    std::vector<std::uint32_t> palette;
    for (int i = 0; i < entries; ++i)
        palette.push_back(paletteColour(i));
    return palette;
}

std::uint32_t indexAt(int x, int y, int entries)
{
    // The remainder keeps the index inside the palette, also a short one: at 12, 6 the sum is 69,
    // which gives 3 with 11 entries. The count must not be 0, so this is used for indexed layouts
    // only.
    return static_cast<std::uint32_t>((x * 3 + y * 5 + x / 4) % entries);
}

std::uint32_t colourAt(int x, int y)
{
    // Each channel follows its own formula, so swapped channels, rows or columns change the
    // result. The pixel at 1, 0 is 0xFF25030B.
    return 0xFF000000u | static_cast<std::uint32_t>((x * 37 + y) & 0xFF) << 16 |
           static_cast<std::uint32_t>((y * 29 + x * 3) & 0xFF) << 8 |
           static_cast<std::uint32_t>((x * y * 7 + 11) & 0xFF);
}

// What a channel comes back as after the writer narrowed it to the mask.
std::uint32_t throughMask(std::uint32_t value8, std::uint32_t mask)
{
    // An absent mask, as for alpha in these layouts, means full. It has to be handled first, since
    // the largest value would be 0 below and the last line divides by it.
    if (mask == 0)
        return 0xFF;
    // The largest value the mask's bits can hold, 31 for five bits. The 64-bit type keeps the
    // shift defined even for a mask of 32 bits.
    const std::uint64_t top = (std::uint64_t{1} << std::popcount(mask)) - 1;
    // Both steps round to the nearest value. With five bits, 100 is stored as 12 and comes back as
    // 99; with a single bit, 127 becomes 0 and 128 becomes 255.
    const std::uint64_t stored = (value8 * top + 127) / 255;
    return static_cast<std::uint32_t>((stored * 255 + top / 2) / top);
}

std::uint32_t throughMasks(std::uint32_t argb, const BmpMasks& masks)
{
    // Only the width of a mask counts here, not its place: the result is ARGB whatever order the
    // file uses, so the layout with red and blue swapped expects the same pixels as the plain one.
    return throughMask(argb >> 24, masks.alpha) << 24 | throughMask((argb >> 16) & 0xFF, masks.red) << 16 |
           throughMask((argb >> 8) & 0xFF, masks.green) << 8 | throughMask(argb & 0xFF, masks.blue);
}

struct Layout {
    const char* name;
    int bitsPerPixel;
    BmpHeader header;
    BmpCompression compression;
    BmpRowOrder rowOrder;
    int paletteEntries; // fewer than the bit count allows: a short palette
    BmpMasks masks;     // the layout the pixels end up in (16 and 32 bits)
};

// The fixed layouts of 16-bit and 32-bit pixels in files without bit fields.
constexpr BmpMasks masks555{0x7C00, 0x03E0, 0x001F, 0};
constexpr BmpMasks masks888{0xFF0000, 0xFF00, 0xFF, 0};

// The run-length layouts are bottom-up because the format does not allow compressed rows to be
// top-down. A new entry needs a name that stays unique once its punctuation is replaced, and a
// palette count above 0 if it has 8 bits or fewer.
const Layout layouts[] = {
    {"1 bit", 1, BmpHeader::Info, BmpCompression::None, BmpRowOrder::BottomUp, 2, {}},
    {"1 bit OS/2", 1, BmpHeader::Os2Core, BmpCompression::None, BmpRowOrder::BottomUp, 2, {}},
    {"4 bits", 4, BmpHeader::Info, BmpCompression::None, BmpRowOrder::BottomUp, 16, {}},
    {"4 bits short palette", 4, BmpHeader::Info, BmpCompression::None, BmpRowOrder::TopDown, 11, {}},
    {"4 bits RLE", 4, BmpHeader::Info, BmpCompression::Rle4, BmpRowOrder::BottomUp, 16, {}},
    {"8 bits", 8, BmpHeader::Info, BmpCompression::None, BmpRowOrder::BottomUp, 256, {}},
    {"8 bits top-down v5", 8, BmpHeader::V5, BmpCompression::None, BmpRowOrder::TopDown, 256, {}},
    {"8 bits v4 short palette", 8, BmpHeader::V4, BmpCompression::None, BmpRowOrder::BottomUp, 29, {}},
    {"8 bits OS/2", 8, BmpHeader::Os2Core, BmpCompression::None, BmpRowOrder::BottomUp, 200, {}},
    {"8 bits RLE", 8, BmpHeader::Info, BmpCompression::Rle8, BmpRowOrder::BottomUp, 37, {}},
    {"16 bits 5-5-5", 16, BmpHeader::Info, BmpCompression::None, BmpRowOrder::BottomUp, 0, masks555},
    {"16 bits 5-6-5",
     16,
     BmpHeader::Info,
     BmpCompression::BitFields,
     BmpRowOrder::TopDown,
     0,
     {0xF800, 0x07E0, 0x001F, 0}},
    {"16 bits 2-3-1 in a v4 header",
     16,
     BmpHeader::V4,
     BmpCompression::BitFields,
     BmpRowOrder::BottomUp,
     0,
     {0x0030, 0x000E, 0x0001, 0}},
    {"24 bits", 24, BmpHeader::Info, BmpCompression::None, BmpRowOrder::BottomUp, 0, {}},
    {"24 bits top-down v4", 24, BmpHeader::V4, BmpCompression::None, BmpRowOrder::TopDown, 0, {}},
    {"24 bits OS/2", 24, BmpHeader::Os2Core, BmpCompression::None, BmpRowOrder::BottomUp, 0, {}},
    {"32 bits", 32, BmpHeader::Info, BmpCompression::None, BmpRowOrder::BottomUp, 0, masks888},
    {"32 bits red-blue swapped",
     32,
     BmpHeader::Info,
     BmpCompression::BitFields,
     BmpRowOrder::BottomUp,
     0,
     {0xFF, 0xFF00, 0xFF0000, 0}},
    {"32 bits 10-10-10 in a 52-byte header",
     32,
     BmpHeader::InfoV2,
     BmpCompression::BitFields,
     BmpRowOrder::BottomUp,
     0,
     {0x3FF00000, 0x000FFC00, 0x000003FF, 0}},
    {"32 bits 11-11-10",
     32,
     BmpHeader::V5,
     BmpCompression::BitFields,
     BmpRowOrder::TopDown,
     0,
     {0xFFE00000, 0x001FFC00, 0x000003FF, 0}},
};

class BitmapLayout : public testing::TestWithParam<Layout> {};

TEST_P(BitmapLayout, DecodesToThePixelsWritten)
{
    const Layout& layout = GetParam();
    BmpLayout bmp;
    bmp.width = width;
    bmp.height = height;
    bmp.bitsPerPixel = layout.bitsPerPixel;
    bmp.header = layout.header;
    bmp.compression = layout.compression;
    bmp.rowOrder = layout.rowOrder;
    bmp.palette = paletteOf(layout.paletteEntries);
    // Plain 16-bit and 32-bit files carry no masks. Theirs are kept out of the writer's input and
    // serve only to work out the expected pixels.
    if (layout.compression == BmpCompression::BitFields)
        bmp.masks = layout.masks;
    const bool indexed = layout.bitsPerPixel <= 8;
    // The writer's input and the expected colours both come from this function. It yields palette
    // indices up to 8 bits per pixel and colours above that.
    const auto source = [&](int x, int y) { return indexed ? indexAt(x, y, layout.paletteEntries) : colourAt(x, y); };

    const auto decoded = decodeBmpBytes(encodeBmp(bmp, source));

    // This stops the test if the window is wrong, since the loops below read every pixel of it.
    ASSERT_EQ(decoded.window, (PixelRect{0, 0, width, height}));
    EXPECT_EQ(decoded.opacity, Opacity::Opaque);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Indexed pixels come back as their palette colour made opaque, 24-bit ones unchanged,
            // and the others with the loss their masks cause.
            const std::uint32_t expected = indexed ? 0xFF000000u | paletteColour(static_cast<int>(source(x, y)))
                                           : layout.bitsPerPixel == 24 ? colourAt(x, y)
                                                                       : throughMasks(colourAt(x, y), layout.masks);
            ASSERT_EQ(decoded.at(x, y), expected) << "at " << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, BitmapLayout, testing::ValuesIn(layouts), [](const auto& instance) {
    std::string name = instance.param.name;
    // Test names may hold only letters, digits and underscores: "16 bits 5-6-5" becomes
    // "16_bits_5_6_5".
    for (char& c : name)
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

// Alpha from a mask: premultiplied, and the picture reports transparency.
TEST(BitmapAlpha, AlphaMaskGivesPremultipliedPixels)
{
    BmpLayout bmp;
    bmp.width = 4;
    bmp.height = 1;
    bmp.bitsPerPixel = 32;
    bmp.header = BmpHeader::V5;
    bmp.compression = BmpCompression::BitFields;
    bmp.masks = {0xFF0000, 0xFF00, 0xFF, 0xFF000000};
    const std::vector<std::uint32_t> pixels{0xFFFF8040, 0x80FF8040, 0x00FF8040, 0x40FFFFFF};

    const auto decoded = decodeBmpBytes(encodeBmp(bmp, pixels));

    EXPECT_EQ(decoded.opacity, Opacity::Transparent);
    // Each colour is multiplied by alpha / 255. For 0x80FF8040 that turns 0xFF, 0x80 and 0x40 into
    // 0x80, 0x40 and 0x20. The one pixel with alpha 0 stays transparent because others have an
    // alpha.
    EXPECT_EQ(decoded.pixels, (std::vector<std::uint32_t>{0xFFFF8040, 0x80804020, 0x00000000, 0x40404040}));
}

// Writers that declare an alpha mask but leave every alpha 0 mean opaque.
TEST(BitmapAlpha, AlphaZeroEverywhereIsTakenAsOpaque)
{
    BmpLayout bmp;
    bmp.width = 2;
    bmp.height = 1;
    bmp.bitsPerPixel = 32;
    bmp.header = BmpHeader::V4;
    bmp.compression = BmpCompression::BitFields;
    bmp.masks = {0xFF0000, 0xFF00, 0xFF, 0xFF000000};

    const auto decoded = decodeBmpBytes(encodeBmp(bmp, std::vector<std::uint32_t>{0x00102030, 0x00405060}));

    EXPECT_EQ(decoded.opacity, Opacity::Opaque);
    // The colours must survive as well: premultiplying with the stored alpha would have turned
    // both pixels to 0.
    EXPECT_EQ(decoded.pixels, (std::vector<std::uint32_t>{0xFF102030, 0xFF405060}));
}

// Without bit fields the fourth byte of a 32-bit pixel is unused, whatever it holds.
TEST(BitmapAlpha, UnusedByteOfPlain32BitPixelsIsNotAlpha)
{
    BmpLayout bmp;
    bmp.width = 1;
    bmp.height = 1;
    bmp.bitsPerPixel = 32;
    // The bytes are blue, green, red and the unused one, given raw so that it can hold 0x7F. Taken
    // as alpha, that would make the pixel half transparent.
    std::string file = encodeBmpAroundPixelData(bmp, std::string("\x30\x20\x10\x7F", 4));

    const auto decoded = decodeBmpBytes(file);

    EXPECT_EQ(decoded.opacity, Opacity::Opaque);
    EXPECT_EQ(decoded.at(0, 0), 0xFF102030u);
}

} // namespace
