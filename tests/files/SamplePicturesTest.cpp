/*
 * Draws the sample pictures and takes their bytes apart as BMP files, then compares them with the
 * pictures built into the program. headerOf() reads the fields through read16() and read32(), and
 * rle8Pixels() walks compressed data that has no size known beforehand. The first test checks
 * sizes and offsets of every picture before it looks at which depths, forms and dimensions the set
 * covers; the second compares names and bytes.
 */
#include "app/samples/SamplePictures.h"
#include "tools/samples/Pictures.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include <gtest/gtest.h>

namespace files_test {
namespace {

// BMP numbers have the low byte first: 34 12 gives 0x1234. The cast to uint8_t comes before
// widening, because a signed char above 127 would otherwise fill the upper bits with ones. at()
// throws when the file is too short.
std::uint32_t read16(const std::string& bytes, std::size_t at)
{
    return static_cast<std::uint8_t>(bytes.at(at)) |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes.at(at + 1))) << 8;
}

std::uint32_t read32(const std::string& bytes, std::size_t at)
{
    return read16(bytes, at) | read16(bytes, at + 2) << 16;
}

struct Header {
    std::uint32_t infoSize = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t bitsPerPixel = 0;
    std::uint32_t compression = 0;
    std::uint32_t dataOffset = 0;
    std::uint32_t coloursUsed = 0;
};

Header headerOf(const std::string& bytes)
{
    Header h;
    h.dataOffset = read32(bytes, 10);
    h.infoSize = read32(bytes, 14);
    // The 12-byte header holds width and height as 16-bit numbers, so the fields after them lie at
    // other offsets than in the 40-byte one. It has no compression or colour count, which are
    // therefore left at 0.
    const bool os2 = h.infoSize == 12;
    h.width = os2 ? read16(bytes, 18) : read32(bytes, 18);
    h.height = os2 ? read16(bytes, 20) : read32(bytes, 22);
    h.bitsPerPixel = os2 ? read16(bytes, 24) : read16(bytes, 28);
    h.compression = os2 ? 0 : read32(bytes, 30);
    h.coloursUsed = os2 ? 0 : read32(bytes, 46);
    return h;
}

// The number of pixels an RLE8 stream paints, checking every line is whole.
std::size_t rle8Pixels(const std::string& bytes, const Header& h)
{
    std::size_t at = h.dataOffset;
    std::size_t pixels = 0;
    std::uint32_t x = 0;
    while (at + 1 < bytes.size()) {
        const auto count = static_cast<std::uint8_t>(bytes[at]);
        const auto value = static_cast<std::uint8_t>(bytes[at + 1]);
        at += 2;
        // A count above 0 repeats one palette index: 5 followed by 7 paints five pixels of colour
        // 7. A count of 0 makes the second byte a command or the length of a literal run.
        if (count > 0) {
            x += count;
            pixels += count;
            EXPECT_LE(x, h.width);
        } else if (value == 0) {
            EXPECT_EQ(x, h.width);
            x = 0;
        } else if (value == 1) {
            // The position is already past the marker, so it must equal the file's size; bytes
            // left over would fail here.
            EXPECT_EQ(at, bytes.size()) << "end of bitmap before the end of the file";
            return pixels;
        } else if (value >= 3) { // a literal run, padded to a word
            x += value;
            pixels += value;
            // A run of 3 takes 3 bytes and 1 of padding, a run of 4 just its 4 bytes.
            at += value + (value & 1u);
            EXPECT_LE(x, h.width);
        } else {
            ADD_FAILURE() << "a delta move leaves pixels unpainted";
            return pixels;
        }
    }
    ADD_FAILURE() << "no end of bitmap";
    return pixels;
}

// Drawing takes a few seconds under the sanitizers, so one test checks both
// each file and what the set covers.
TEST(SamplePicturesTest, WellFormedBitmapsOfEveryKind)
{
    const auto pictures = samples::drawSamplePictures();
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.name);
        const auto& bytes = picture.bytes;
        ASSERT_GT(bytes.size(), 54u);
        EXPECT_EQ(bytes.substr(0, 2), "BM");
        EXPECT_EQ(read32(bytes, 2), bytes.size());
        const Header h = headerOf(bytes);
        ASSERT_TRUE(h.infoSize == 40 || h.infoSize == 12);
        const std::size_t paletteEntry = h.infoSize == 12 ? 3 : 4;
        // 24-bit pixels hold their colour themselves and need no palette; 8 bits allow 256
        // entries.
        const std::size_t fullPalette = h.bitsPerPixel == 24 ? 0 : (std::size_t{1} << h.bitsPerPixel);
        // A colour count of 0 stands for the full palette of that depth.
        const std::size_t paletteSize = h.coloursUsed ? h.coloursUsed : fullPalette;
        EXPECT_LE(paletteSize, std::max<std::size_t>(fullPalette, 1));
        EXPECT_LE(14 + h.infoSize + paletteSize * paletteEntry, h.dataOffset);
        if (h.compression == 1) {
            EXPECT_EQ(h.bitsPerPixel, 8u);
            EXPECT_EQ(rle8Pixels(bytes, h), std::size_t{h.width} * h.height);
        } else {
            EXPECT_EQ(h.compression, 0u);
            // Lines are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, and (120 + 31) / 32 *
            // 4 gives 16 bytes for 15 bytes of pixels.
            const std::size_t stride = (std::size_t{h.width} * h.bitsPerPixel + 31) / 32 * 4;
            EXPECT_EQ(h.dataOffset + stride * h.height, bytes.size());
        }
    }

    std::set<std::uint32_t> depths;
    bool rle8 = false, os2 = false, small = false, large = false;
    for (const auto& picture : pictures) {
        const Header h = headerOf(picture.bytes);
        depths.insert(h.bitsPerPixel);
        rle8 = rle8 || h.compression == 1;
        os2 = os2 || h.infoSize == 12;
        small = small || (h.width < 640 && h.height < 480);
        if (h.width > 1920 && h.height > 1080) {
            large = true;
            EXPECT_LT(picture.bytes.size(), 256u * 1024) << "the large picture stays small in bytes";
        }
    }
    EXPECT_EQ(depths, (std::set<std::uint32_t>{1, 4, 8, 24}));
    EXPECT_TRUE(rle8);
    EXPECT_TRUE(os2);
    EXPECT_TRUE(small);
    EXPECT_TRUE(large);
}

TEST(SamplePicturesTest, TheProgramCarriesThePicturesAsResources)
{
    auto drawn = samples::drawSamplePictures();
    auto built = app::samplePictures();
    ASSERT_EQ(built.size(), drawn.size());
    // Both sets are sorted by name, so a different order alone does not fail the test.
    const auto byName = [](const auto& l, const auto& r) { return l.name < r.name; };
    std::sort(drawn.begin(), drawn.end(), byName);
    std::sort(built.begin(), built.end(), byName);
    for (std::size_t i = 0; i < built.size(); ++i) {
        EXPECT_EQ(built[i].name, drawn[i].name);
        // Comparing inside EXPECT_TRUE keeps a failure from printing the whole contents of both
        // pictures.
        EXPECT_TRUE(built[i].bytes == drawn[i].bytes) << built[i].name;
    }
}

} // namespace
} // namespace files_test
