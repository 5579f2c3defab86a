// What photos leave transparent, and interlaced files, whose rows come out of
// order, against their plain twins.
#include "tests/picture/PhotoFixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

namespace {

using namespace platform;
using picture_testing::Pixels;

// Counts only the time the calling thread itself spends running; waiting and the work of other
// threads are left out.
std::chrono::nanoseconds threadProcessorTime()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// Alpha climbs in steps of 8 from 0 to 248 and wraps round, so (16, 0) is fully transparent again.
// The pattern's own opaque alpha is masked off before the new one goes in.
std::uint32_t translucentPixel(int x, int y)
{
    const auto alpha = static_cast<std::uint32_t>((x * 16 + y * 8) % 256);
    return alpha << 24 | (picture_testing::smoothPixel(x, y, 30, 20) & 0xFFFFFFu);
}

TEST(PhotoAlpha, TranslucentPixelsArePremultiplied)
{
    const picture_testing::PhotoFolder folder;
    // The encoders get straight colours and the picture must hold premultiplied ones. At (8, 0)
    // alpha is 128 and red 8 * 255 / 29 = 70, which becomes about 35.
    const Pixels expected =
        picture_testing::pixelsOf(30, 20, [](int x, int y) { return qPremultiply(translucentPixel(x, y)); });
    const struct {
        const char* name;
        std::string file;
    } files[] = {
        {"A.PNG", encodePng(30, 20, translucentPixel, {.alpha = true})},
        {"A.WEBP", encodeWebp(30, 20, translucentPixel, {.lossless = true, .alpha = true})},
    };
    for (const auto& f : files) {
        const ScreenPicture picture = folder.load(f.name, f.file, {640, 480});
        EXPECT_EQ(picture.image.format(), QImage::Format_ARGB32_Premultiplied) << f.name;
        // One level is allowed for rounding in the premultiplication, even though both files are
        // lossless.
        EXPECT_LE(picture_testing::largestDifference(picture_testing::pixelsOf(picture.image), expected), 1) << f.name;
    }
}

// The frame's transparent colour and what the frame leaves of the logical
// screen show the background.
TEST(PhotoAlpha, AGifFrameShowsOnlyWhereItDraws)
{
    GifFrame frame;
    frame.screenWidth = 20;
    frame.screenHeight = 10;
    frame.left = 5;
    frame.top = 2;
    frame.width = 10;
    frame.height = 6;
    frame.palette = {0xFF0000, 0x00FF00, 0x0000FF, 0x123456};
    // The last palette entry, 0x123456, is the transparent one, so its colour must not appear
    // anywhere.
    frame.transparentIndex = 3;
    const auto index = [](int x, int y) { return (x + y) % 4; };
    const picture_testing::PhotoFolder folder;
    const ScreenPicture picture = folder.load("A.GIF", encodeGif(frame, index), {640, 480});
    // The picture takes the size of the logical screen, not of the 10 x 6 frame.
    ASSERT_EQ(picture.size, QSize(20, 10));
    EXPECT_EQ(picture.image.format(), QImage::Format_ARGB32_Premultiplied);
    const Pixels expected = picture_testing::pixelsOf(20, 10, [&](int x, int y) {
        const bool inFrame = x >= 5 && x < 15 && y >= 2 && y < 8;
        // Indexes count from the frame's own corner: screen pixel (5, 2) is index 0, red. Outside
        // the frame the transparent index stands in, so both kinds of gap are expected as 0.
        const int i = inFrame ? index(x - 5, y - 2) : 3;
        return i == 3 ? 0u : 0xFF000000u | frame.palette[static_cast<std::size_t>(i)];
    });
    EXPECT_EQ(picture_testing::largestDifference(picture_testing::pixelsOf(picture.image), expected), 0);
}

// A frame of one pixel on the largest screen the caps allow: fitting it must
// cost what the frame holds, not what the screen could (about 5 s under the
// address sanitizer when every empty row was scaled across).
TEST(PhotoAlpha, AGifScreenLeftEmptyCostsNothingToFit)
{
    GifFrame frame;
    // About 268 million pixels, a gigabyte at four bytes each if they were all held.
    frame.screenWidth = 65535;
    frame.screenHeight = 4096;
    frame.palette = {0xFFFFFF, 0x000000};
    const picture_testing::PhotoFolder folder;
    // The thread's processor time, which a busy machine does not stretch.
    const auto start = threadProcessorTime();
    const ScreenPicture picture =
        folder.load("DOT.GIF", encodeGif(frame, [](int, int) { return 0; }), {640, 480}, PictureFit::FitToScreen);
    // The time covers encoding and writing the file as well as loading it, since all of that
    // happens in the call above.
    EXPECT_LT(threadProcessorTime() - start, std::chrono::milliseconds(500));
    // Limited by the width: 65535 / 640 is about 102.4, and 4096 / 102.4 gives 40 rows.
    ASSERT_EQ(picture.size, QSize(640, 40));
    // The dot is a 1/(102 x 102) part of the top-left pixel: all but nothing.
    EXPECT_EQ(qAlpha(picture.image.pixel(0, 0)), 0);
    EXPECT_EQ(picture.image.format(), QImage::Format_ARGB32_Premultiplied);
}

TEST(PhotoAlpha, InterlacedFilesGiveWhatTheirPlainTwinsGive)
{
    const picture_testing::PhotoFolder folder;
    const auto pattern = picture_testing::smoothPattern(45, 37);
    GifFrame frame;
    frame.screenWidth = frame.width = 45;
    frame.screenHeight = frame.height = 37;
    frame.palette.assign(256, 0);
    // Index and grey level are the same number, 200 being 0xC8C8C8, so a wrong index shows up as a
    // difference of the same size.
    for (int i = 0; i < 256; ++i)
        frame.palette[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(i) * 0x010101u;
    // Copied once the palette is filled, so that the twins differ in nothing but the order of
    // their rows.
    GifFrame interlacedFrame = frame;
    interlacedFrame.interlaced = true;
    // Rows n apart differ by 7n modulo 256, which is never 0 for the 36 or fewer rows possible
    // here, so any row put in the wrong place is noticed.
    const auto grey = [](int x, int y) { return (x * 5 + y * 7) % 256; };
    const struct {
        const char* name;
        std::string plain;
        std::string interlaced;
    } twins[] = {
        {"A.PNG", encodePng(45, 37, pattern), encodePng(45, 37, pattern, {.interlaced = true})},
        {"A.GIF", encodeGif(frame, grey), encodeGif(interlacedFrame, grey)},
    };
    for (const auto& twin : twins) {
        // The first screen holds the whole picture, the second crops or shrinks it well (to 16 x
        // 13), and the third is one pixel short each way.
        for (const QSize screen : {QSize(640, 480), QSize(21, 13), QSize(44, 36)}) {
            for (const PictureFit fit : {PictureFit::Unscaled, PictureFit::FitToScreen}) {
                const ScreenPicture plain = folder.load(twin.name, twin.plain, screen, fit);
                const ScreenPicture interlaced = folder.load(twin.name, twin.interlaced, screen, fit);
                EXPECT_EQ(interlaced.visible, plain.visible) << twin.name;
                // No rounding is allowed for: rows that arrive out of order must still give the
                // very same averages.
                EXPECT_EQ(picture_testing::largestDifference(picture_testing::pixelsOf(interlaced.image),
                                                             picture_testing::pixelsOf(plain.image)),
                          0)
                    << twin.name << " on " << screen.width() << "x" << screen.height();
            }
        }
    }
}

} // namespace
