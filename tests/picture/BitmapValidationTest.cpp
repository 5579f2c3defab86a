// Headers, palettes and pixel data that make a bitmap not valid, checked at
// load; and the oddities that real files have and that are accepted.
#include "platform/base/Errors.h"
#include "tools/writer/BmpWriter.h"
#include "tests/picture/DecodeInMemory.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace platform;
using picture_testing::decodeBmpBytes;
using picture_testing::patch16;
using picture_testing::patch32;

// Offsets of the file and 40-byte information header fields.
enum Field : std::size_t {
    fileSize = 2,
    pixelOffset = 10,
    headerSize = 14,
    widthField = 18,
    heightField = 22,
    planes = 26,
    bitCount = 28,
    compression = 30,
    imageSize = 34,
    coloursUsed = 46,
    // The file header's 14 bytes and the information header's 40 put the red mask here, with green
    // at 58 and blue at 62. These offsets do not fit the shorter OS/2 header.
    firstMask = 54,
};

BmpLayout layout(int bits, BmpCompression packing = BmpCompression::None)
{
    BmpLayout s;
    s.width = 5;
    s.height = 3;
    s.bitsPerPixel = bits;
    s.compression = packing;
    // A full palette, 2, 16 or 256 entries, all of one colour, so that no index is out of range
    // unless a test shortens it.
    if (bits <= 8)
        s.palette.assign(std::size_t{1} << bits, 0x336699);
    return s;
}

std::string file(const BmpLayout& s)
{
    return encodeBmp(s, [](int x, int y) { return static_cast<std::uint32_t>(x + y); });
}

std::string expectMessage(const std::string& bytes)
{
    try {
        decodeBmpBytes(bytes);
    } catch (const InvalidGraphic& error) {
        // Only this type is turned into a message; any other exception escapes and fails the test.
        return error.what();
    }
    return "accepted";
}

TEST(BitmapValidation, BrokenHeadersAreNotValid)
{
    // Each case makes one kind of change to a bitmap that is otherwise accepted. Height 0x80000000
    // matters because negative heights mean top-down rows, and this one has no positive
    // counterpart in 32 bits. The mask cases patch red, except the empty one, which is blue's.
    // 0x5C00 sets bits 10 to 12 and 14 with a hole at 13; 0x1F0000 starts at bit 16, above a
    // 16-bit pixel.
    const struct {
        const char* what;
        BmpLayout base;
        std::function<void(std::string&)> breakIt;
    } cases[] = {
        {"signature BA", layout(24), [](std::string& f) { f[1] = 'A'; }},
        {"header size 66", layout(24), [](std::string& f) { patch32(f, headerSize, 66); }},
        {"header size 0", layout(24), [](std::string& f) { patch32(f, headerSize, 0); }},
        {"planes 2", layout(24), [](std::string& f) { patch16(f, planes, 2); }},
        {"bit count 3", layout(24), [](std::string& f) { patch16(f, bitCount, 3); }},
        {"bit count 64", layout(24), [](std::string& f) { patch16(f, bitCount, 64); }},
        {"bit count 0 (JPEG and PNG use it)", layout(24), [](std::string& f) { patch16(f, bitCount, 0); }},
        {"width 0", layout(24), [](std::string& f) { patch32(f, widthField, 0); }},
        {"negative width", layout(24), [](std::string& f) { patch32(f, widthField, static_cast<std::uint32_t>(-5)); }},
        {"height 0", layout(24), [](std::string& f) { patch32(f, heightField, 0); }},
        {"height INT_MIN", layout(24), [](std::string& f) { patch32(f, heightField, 0x80000000u); }},
        {"JPEG data", layout(24), [](std::string& f) { patch32(f, compression, 4); }},
        {"PNG data", layout(24), [](std::string& f) { patch32(f, compression, 5); }},
        {"unknown compression 7", layout(24), [](std::string& f) { patch32(f, compression, 7); }},
        {"RLE8 at 24 bits", layout(24), [](std::string& f) { patch32(f, compression, 1); }},
        {"RLE4 at 8 bits", layout(8), [](std::string& f) { patch32(f, compression, 2); }},
        {"bit fields at 24 bits", layout(24), [](std::string& f) { patch32(f, compression, 3); }},
        {"an empty colour mask", layout(16, BmpCompression::BitFields),
         [](std::string& f) { patch32(f, firstMask + 8, 0); }},
        {"overlapping masks", layout(16, BmpCompression::BitFields),
         [](std::string& f) { patch32(f, firstMask, 0x7FE0); }},
        {"a mask in two pieces", layout(16, BmpCompression::BitFields),
         [](std::string& f) { patch32(f, firstMask, 0x5C00); }},
        {"a mask beyond 16 bits", layout(16, BmpCompression::BitFields),
         [](std::string& f) { patch32(f, firstMask, 0x1F0000); }},
        {"pixel offset inside the header", layout(24), [](std::string& f) { patch32(f, pixelOffset, 20); }},
        {"pixel offset beyond the file", layout(24), [](std::string& f) { patch32(f, pixelOffset, 100000); }},
        {"colours used beyond the file", layout(8), [](std::string& f) { patch32(f, coloursUsed, 0x12345678); }},
        {"file size beyond the file", layout(24),
         [](std::string& f) { patch32(f, fileSize, static_cast<std::uint32_t>(f.size() + 1)); }},
        {"image size beyond the file", layout(24), [](std::string& f) { patch32(f, imageSize, 0x7F000000); }},
        {"dimensions no file holds", layout(32),
         [](std::string& f) {
             patch32(f, widthField, 0x7FFFFFFF);
             patch32(f, heightField, 0x7FFFFFFF);
             // With both size fields cleared, the dimensions alone are at fault: 0x7FFFFFFF rows
             // of as many 4-byte pixels come to almost 2^64 bytes, more than a signed 64-bit
             // number holds.
             patch32(f, fileSize, 0);
             patch32(f, imageSize, 0);
         }},
    };
    for (const auto& c : cases) {
        std::string bytes = file(c.base);
        // The unchanged file must pass first, which shows that the change is what makes it fail.
        ASSERT_EQ(expectMessage(bytes), "accepted") << c.what;
        c.breakIt(bytes);
        EXPECT_EQ(expectMessage(bytes), "Bitmap image is not valid") << c.what;
    }
}

TEST(BitmapValidation, OddButHarmlessFieldsAreAccepted)
{
    const struct {
        const char* what;
        std::function<void(std::string&)> change;
    } cases[] = {
        {"file size holding the header's size", [](std::string& f) { patch32(f, fileSize, 26); }},
        {"file size 0", [](std::string& f) { patch32(f, fileSize, 0); }},
        {"image size 0", [](std::string& f) { patch32(f, imageSize, 0); }},
        {"image size smaller than the rows", [](std::string& f) { patch32(f, imageSize, 4); }},
        {"colours used 0, meaning all", [](std::string& f) { patch32(f, coloursUsed, 0); }},
        {"colours used above 256", [](std::string& f) { patch32(f, coloursUsed, 257); }},
        {"reserved fields set (an OS/2 hot spot)", [](std::string& f) { patch32(f, 6, 0x00050007); }},
        {"resolution fields absurd",
         [](std::string& f) {
             patch32(f, 38, 30000000);
             patch32(f, 42, 3);
         }},
    };
    for (const auto& c : cases) {
        // Five pixels of 8 bits are padded to 8 bytes, so the three rows take 24, and an image
        // size of 4 is too small for them. A palette of 257 entries would end 4 bytes past the
        // start of the pixel data.
        std::string bytes = file(layout(8));
        bytes.append(1024, '\0'); // room for a colours-used count above 256
        c.change(bytes);
        EXPECT_EQ(expectMessage(bytes), "accepted") << c.what;
    }
}

TEST(BitmapValidation, GapBeforeThePixelDataIsSkippedByTheOffset)
{
    BmpLayout s = layout(8);
    s.palette = {0x000000, 0xFFFFFF};
    std::string bytes = encodeBmp(s, [](int x, int) { return static_cast<std::uint32_t>(x % 2); });
    // Taken before the insertion, this is where the pixels start without a gap; the field patched
    // below must then point 6 bytes further.
    const std::size_t offset = bmpPixelDataOffset(s);
    bytes.insert(offset, 6, '\x01');
    patch32(bytes, pixelOffset, static_cast<std::uint32_t>(offset + 6));
    // The size field is brought up to the new length, so the gap is the only odd thing about the
    // file.
    patch32(bytes, fileSize, static_cast<std::uint32_t>(bytes.size()));

    const auto decoded = decodeBmpBytes(bytes);

    EXPECT_EQ(decoded.at(0, 0), 0xFF000000u);
    EXPECT_EQ(decoded.at(1, 0), 0xFFFFFFFFu);
}

// A palette that the offset cuts short (OS/2 files have no count of their own).
TEST(BitmapValidation, PaletteEndsWhereThePixelDataStarts)
{
    BmpLayout s = layout(8);
    s.header = BmpHeader::Os2Core;
    // OS/2 headers take 12 bytes and palette entries 3. Pixels starting at 35 therefore leave (35
    // - 26) / 3 = 3 entries, and column 2 uses the last of them.
    s.palette = {0x102030, 0x405060, 0x708090};
    const auto decoded = decodeBmpBytes(encodeBmp(s, [](int x, int) { return static_cast<std::uint32_t>(x % 3); }));

    EXPECT_EQ(decoded.at(2, 1), 0xFF708090u);
}

// Indices are checked where they show: a 40 x 40 picture on a 2 x 2 screen
// shows columns and rows 19 and 20 only.
TEST(BitmapValidation, IndexBeyondAShortPaletteFailsWhereItShows)
{
    for (const int bits : {1, 4, 8}) {
        BmpLayout s = layout(bits);
        s.width = 40;
        s.height = 40;
        // Index 0 is now the only valid one, so a single pixel of 1 is enough to break the
        // picture.
        s.palette.resize(1);
        // The inner function takes the position by value; the layout is the one of the current bit
        // depth.
        const auto badAt = [&s](int badX, int badY) {
            return encodeBmp(s, [=](int x, int y) { return x == badX && y == badY ? 1u : 0u; });
        };

        // Columns 20 and 21 share a byte at 1 and 4 bits per pixel. The first is shown and the
        // second is not, so the check has to look at single pixels and not at whole bytes.
        EXPECT_THROW(decodeBmpBytes(badAt(20, 19), 2, 2), InvalidGraphic) << bits << " bits, shown";
        EXPECT_THROW(decodeBmpBytes(badAt(39, 0)), InvalidGraphic) << bits << " bits, whole picture";
        EXPECT_NO_THROW(decodeBmpBytes(badAt(39, 0), 2, 2)) << bits << " bits, never shown";
        EXPECT_NO_THROW(decodeBmpBytes(badAt(21, 20), 2, 2)) << bits << " bits, beside the shown part";
    }
}

TEST(BitmapValidation, OneColourPaletteServesAOneBitPictureOfZeros)
{
    BmpLayout s = layout(1);
    s.palette = {0x00FF00};
    // Pixel 4, 2 is the last of the 5 x 3 picture. One bit could also select a second colour,
    // which this palette lacks; the next line puts that index in the last column and must fail.
    EXPECT_EQ(decodeBmpBytes(encodeBmp(s, [](int, int) { return 0u; })).at(4, 2), 0xFF00FF00u);
    EXPECT_THROW(decodeBmpBytes(encodeBmp(s, [](int x, int) { return x == 4 ? 1u : 0u; })), InvalidGraphic);
}

// Every cut of a file fails: with the file-size field left alone, and with it
// (and the image size) claiming nothing, so the pixel data's own length is
// what finds the cut.
TEST(BitmapValidation, FileCutShortIsNotValid)
{
    const BmpLayout layouts[] = {layout(1),
                                 layout(4),
                                 layout(8),
                                 layout(24),
                                 layout(16, BmpCompression::BitFields),
                                 layout(8, BmpCompression::Rle8),
                                 layout(4, BmpCompression::Rle4)};
    for (const BmpLayout& layout : layouts) {
        const std::string whole = file(layout);
        const bool rle = layout.compression == BmpCompression::Rle8 || layout.compression == BmpCompression::Rle4;
        // An RLE stream cut just before its end-of-bitmap is complete.
        const std::size_t shortest = rle ? whole.size() - 2 : whole.size();
        // Starts with the empty file. At 24 bits the file is 54 + 3 x 16 = 102 bytes long, so the
        // longest cut, 101, lacks just one padding byte and must still fail.
        for (std::size_t length = 0; length < shortest; ++length) {
            std::string cut = whole.substr(0, length);
            EXPECT_EQ(expectMessage(cut), "Bitmap image is not valid") << layout.bitsPerPixel << " bits, " << length;
            // The image size field ends at byte 38. Shorter cuts do not contain it whole, and
            // patching them would write past the end of the string.
            if (length >= imageSize + 4) {
                patch32(cut, fileSize, 0);
                patch32(cut, imageSize, 0);
                EXPECT_EQ(expectMessage(cut), "Bitmap image is not valid")
                    << layout.bitsPerPixel << " bits, sizes cleared, " << length;
            }
        }
    }
}

} // namespace
