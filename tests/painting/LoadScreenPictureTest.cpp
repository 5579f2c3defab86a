// Loading from files: which error comes first, and what a screen picture holds.
#include "platform/base/Errors.h"
#include "tools/writer/BmpWriter.h"
#include "platform/painting/ScreenPicture.h"
#include "tests/painting/LoadPicture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;
using picture_testing::loadPicture;
using testing_support::TempFolder;

// Writes bitmaps to a temporary folder, loads them through the same open and decode steps as the
// picture control, and checks either the error text or the pixels. Pixel values are computed from
// their position, so a part cut from the wrong place, or a row read out of order, shows up as a
// wrong colour. The expected colour at image point (x, y) is that of the picture at the visible
// part's corner plus (x, y). The later tests vary depth, compression, row order and screen size to
// reach the different ways of reading a file.
std::string messageOf(const std::filesystem::path& file, std::string_view name, QSize screen = {800, 600})
{
    try {
        loadPicture(file, name, screen);
    } catch (const Error& error) {
        return error.what();
    }
    return "loaded";
}

// Green holds x and blue holds y, so pixel (2, 1) is 0xFF000201 and each pixel names its own
// place. This works for sides up to 256.
std::string smallBitmap(int width, int height)
{
    BmpLayout layout;
    layout.width = width;
    layout.height = height;
    return encodeBmp(layout, [](int x, int y) { return 0xFF000000u | static_cast<std::uint32_t>(x << 8 | y); });
}

// The host path and the name for messages are separate arguments: messages and the choice of
// decoder follow the name alone, which is why one good bitmap can be loaded as an icon or a
// metafile and fail as such.
TEST(LoadScreenPicture, FailuresCarryTheNameAsGiven)
{
    const TempFolder folder;
    const auto bitmap = folder.write("real.bmp", smallBitmap(3, 2));
    const auto empty = folder.write("empty.bmp", "");
    // A folder does exist under its name, unlike missing.bmp, yet must give the same failure to
    // open.
    std::filesystem::create_directory(folder.path() / "folder.bmp");

    EXPECT_EQ(messageOf(folder.path() / "missing.bmp", "C:\\PICS\\MISSING.BMP"),
              "Cannot open file C:\\PICS\\MISSING.BMP");
    EXPECT_EQ(messageOf(folder.path() / "folder.bmp", "C:\\PICS\\FOLDER.BMP"), "Cannot open file C:\\PICS\\FOLDER.BMP");
    // The extension is looked at before the file is opened.
    EXPECT_EQ(messageOf(folder.path() / "missing.tif", "C:\\PICS\\MISSING.TIF"),
              "Unknown picture file extension (.TIF)");
    EXPECT_EQ(messageOf(bitmap, "C:\\PICS\\REAL"), "Unknown picture file extension (.)");
    EXPECT_EQ(messageOf(empty, "C:\\PICS\\EMPTY.BMP"), "Bitmap image is not valid");
    // The kind comes from the name, not from the contents.
    EXPECT_EQ(messageOf(bitmap, "C:\\PICS\\REAL.ICO"), "Icon image is not valid");
    EXPECT_EQ(messageOf(bitmap, "C:\\PICS\\REAL.WMF"), "Metafile is not valid");
    // An extension that merely begins with BMP is still taken as a bitmap.
    EXPECT_EQ(messageOf(bitmap, "C:\\PICS\\REAL.BMPX"), "loaded");
}

TEST(LoadScreenPicture, HoldsTheVisiblePartInTheScreensFormat)
{
    const TempFolder folder;
    const auto file = folder.write("big.bmp", smallBitmap(9, 6));

    const ScreenPicture picture = loadPicture(file, "BIG.BMP", QSize(4, 3));

    EXPECT_EQ(picture.size, QSize(9, 6));
    // Excess 5 across (2 cut left, 3 right) and 3 down (1 top, 2 bottom).
    EXPECT_EQ(picture.visible, QRect(2, 1, 4, 3));
    EXPECT_EQ(picture.image.format(), QImage::Format_RGB32);
    ASSERT_EQ(picture.image.size(), QSize(4, 3));
    // Image pixel (0, 0) is picture pixel (2, 1), and (3, 2) is picture pixel (5, 3), the last one
    // that shows.
    EXPECT_EQ(picture.image.pixel(0, 0), 0xFF000201u);
    EXPECT_EQ(picture.image.pixel(3, 2), 0xFF000503u);
}

// Rows of which a screen shows little are read one part at a time rather
// than in bands of whole rows; the part they give must be the same.
TEST(LoadScreenPicture, NarrowPartsOfWideRowsComeOutRight)
{
    const TempFolder folder;
    for (const int bits : {1, 4, 8, 24, 32}) {
        BmpLayout layout;
        layout.width = 101;
        layout.height = 9;
        layout.bitsPerPixel = bits;
        // The depth is tested first so that 24 and 32 bits get no palette and the shift by 32,
        // which is undefined for an int, is never evaluated.
        for (int i = 0; bits <= 8 && i < (1 << bits); ++i)
            layout.palette.push_back(static_cast<std::uint32_t>(i * 0x030507));
        // Up to 8 bits this is a palette index, above that the colour itself. A step of one column
        // adds 7 and a step of one row adds 1, so even at 1 bit, where only odd or even counts,
        // being off by one column or one row changes the value.
        const auto value = [bits](int x, int y) {
            return bits <= 8 ? static_cast<std::uint32_t>((x * 7 + y) % (1 << bits))
                             : 0xFF000000u | static_cast<std::uint32_t>(x << 8 | y);
        };
        // Setting the top byte gives the opaque colour a loaded pixel has, also where a palette
        // product runs past 24 bits, as entry 255 does.
        const auto colour = [&](int x, int y) {
            return bits <= 8 ? 0xFF000000u | layout.palette[value(x, y)] : value(x, y);
        };
        const auto file = folder.write("wide.bmp", encodeBmp(layout, value));
        // A 10 pixel screen leaves 91 over, so the part starts at column 45: inside a byte at 1
        // bit and on the second half of a byte at 4 bits. Column 50, for the one-pixel screen,
        // starts on a whole byte at 4 bits.
        for (const QSize screen : {QSize(10, 4), QSize(13, 5), QSize(1, 1)}) {
            const ScreenPicture picture = loadPicture(file, "WIDE.BMP", screen);
            const QRect& part = picture.visible;
            // Without this an empty part would skip both loops and pass.
            ASSERT_EQ(part.size(), screen);
            for (int y = 0; y < part.height(); ++y) {
                for (int x = 0; x < part.width(); ++x)
                    ASSERT_EQ(picture.image.pixel(x, y), colour(part.x() + x, part.y() + y))
                        << bits << " bits, screen " << screen.width() << ", at " << x << ", " << y;
            }
        }
    }
}

TEST(LoadScreenPicture, NothingShowsOnAnEmptyScreenButTheFileIsStillChecked)
{
    const TempFolder folder;
    const auto good = folder.write("good.bmp", smallBitmap(3, 2));
    std::string cut = smallBitmap(3, 2);
    // One byte short is enough: the pixel data is incomplete even though none of it would be
    // shown.
    cut.resize(cut.size() - 1);
    const auto bad = folder.write("bad.bmp", cut);

    const ScreenPicture picture = loadPicture(good, "GOOD.BMP", QSize(0, 0));
    EXPECT_EQ(picture.size, QSize(3, 2));
    EXPECT_TRUE(picture.visible.isEmpty());
    // With nothing visible there is no image at all, so a caller must expect a null one although
    // the size is known.
    EXPECT_TRUE(picture.image.isNull());
    EXPECT_EQ(messageOf(bad, "BAD.BMP", QSize(0, 0)), "Bitmap image is not valid");
}

} // namespace

// Files larger than one read: uncompressed rows come in bands of about a
// megabyte, an RLE stream a megabyte at a time, so runs and rows cross the
// reads' boundaries; every pixel must come out as written.
TEST(LoadScreenPicture, LargePicturesComeOutRightAcrossReads)
{
    const TempFolder folder;
    // The product term makes the step between columns change from row to row, so rows are not
    // merely shifted copies of each other.
    const auto index = [](int x, int y) { return static_cast<std::uint32_t>((x * 7 + y * 13 + x * y / 5) % 256); };
    // Red is the index itself, so the 256 colours all differ and a wrong index cannot pass for the
    // right one.
    const auto colourOf = [](std::uint32_t i) { return 0xFF000000u | i << 16 | (255 - i) << 8 | (i * 3 & 0xFF); };
    // RLE is tried bottom-up only, as the bitmap format does not allow compressed top-down rows.
    // The expected pixels are the same for all three, since y counts from the top whatever the
    // stored order.
    for (const auto& [compression, order] :
         {std::pair{BmpCompression::None, BmpRowOrder::BottomUp}, std::pair{BmpCompression::None, BmpRowOrder::TopDown},
          std::pair{BmpCompression::Rle8, BmpRowOrder::BottomUp}}) {
        BmpLayout layout;
        layout.width = 1500;
        layout.height = 1200;
        layout.bitsPerPixel = 8;
        layout.compression = compression;
        layout.rowOrder = order;
        for (std::uint32_t i = 0; i < 256; ++i)
            layout.palette.push_back(colourOf(i) & 0xFFFFFF);
        const auto file = folder.write("large.bmp", encodeBmp(layout, index));
        // Guards the premise of the test: a file of a megabyte or less might fit in one read and
        // cross no boundary. Uncompressed rows take 1500 x 1200 = 1800000 bytes, but the RLE size
        // depends on how little the pattern repeats.
        ASSERT_GT(std::filesystem::file_size(file), std::uintmax_t{1} << 20);

        const ScreenPicture picture = loadPicture(file, "LARGE.BMP", QSize(1400, 1100));

        const QRect& part = picture.visible;
        ASSERT_EQ(part, QRect(50, 50, 1400, 1100));
        // Mismatches are counted rather than reported singly, as a misplaced band could otherwise
        // give up to 1540000 failure messages.
        int wrong = 0;
        for (int y = 0; y < part.height(); ++y) {
            for (int x = 0; x < part.width(); ++x)
                wrong += picture.image.pixel(x, y) != colourOf(index(part.x() + x, part.y() + y)) ? 1 : 0;
        }
        EXPECT_EQ(wrong, 0) << static_cast<int>(compression) << ", " << static_cast<int>(order);
    }
}
