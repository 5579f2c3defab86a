// The photo kinds, each written by its own library's encoder and loaded as
// the saver loads it: whole, cropped to what a screen shows, fitted to a
// smaller screen, and broken in the ways files break.
#include "platform/base/Errors.h"
#include "platform/picture/PixelWindow.h"
#include "platform/picture/photo/PhotoPlan.h"
#include "tools/writer/BmpWriter.h"
#include "tests/picture/PhotoFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <sys/resource.h>

namespace {

using namespace platform;
using picture_testing::PhotoFolder;
using picture_testing::Pixels;

constexpr int pictureWidth = 64;
constexpr int pictureHeight = 48;

// A palette the GIF pattern draws with: 256 distinct colours.
std::uint32_t paletteColour(int index)
{
    const auto i = static_cast<std::uint32_t>(index);
    return (i * 0x1Fu % 256) << 16 | (i * 0x35u % 256) << 8 | i;
}
int gifIndex(int x, int y) { return (x * 3 + y * 5) % 256; }

std::string gifPattern(int width, int height)
{
    GifFrame frame;
    frame.screenWidth = frame.width = width;
    frame.screenHeight = frame.height = height;
    frame.palette.clear();
    for (int i = 0; i < 256; ++i)
        frame.palette.push_back(paletteColour(i));
    return encodeGif(frame, gifIndex);
}

struct PhotoKind {
    const char* name;
    std::function<std::string(int width, int height)> make;
    std::function<std::uint32_t(int x, int y, int width, int height)> expected;
    int tolerance;    // from the pattern, for the lossy kinds
    int fitTolerance; // from the area average of the whole decode
    const char* invalid;
};

std::vector<PhotoKind> photoKinds()
{
    const auto smooth = picture_testing::smoothPixel;
    const auto gifColour = [](int x, int y, int, int) { return 0xFF000000u | paletteColour(gifIndex(x, y)); };
    const auto jpeg = [](JpegOptions options) {
        return [options](int w, int h) { return encodeJpeg(w, h, picture_testing::smoothPattern(w, h), options); };
    };
    return {
        // DCT scaling decodes a fitted JPEG from fewer coefficients than the
        // whole decode, hence its larger fitting tolerance.
        {"A.JPG", jpeg({}), smooth, 6, 6, "JPEG image is not valid"},
        {"B.JPEG", jpeg({.quality = 90, .progressive = true, .subsampled = true}), smooth, 10, 6,
         "JPEG image is not valid"},
        {"C.JPE", jpeg({.grayscale = true}),
         [](int x, int y, int w, int h) {
             const std::uint32_t g = (picture_testing::smoothPixel(x, y, w, h) >> 8) & 0xFF;
             return 0xFF000000u | g * 0x010101u;
         },
         4, 6, "JPEG image is not valid"},
        {"D.JPG", jpeg({.cmyk = true}), smooth, 6, 6, "JPEG image is not valid"},
        {"A.PNG", [](int w, int h) { return encodePng(w, h, picture_testing::smoothPattern(w, h)); }, smooth, 0, 1,
         "PNG image is not valid"},
        // libwebp scales a lossy file's Y, U and V planes before it turns
        // them into colours, a few levels away from the colours' area average.
        {"A.WEBP", [](int w, int h) { return encodeWebp(w, h, picture_testing::smoothPattern(w, h)); }, smooth, 12, 8,
         "WebP image is not valid"},
        {"B.WEBP",
         [](int w, int h) { return encodeWebp(w, h, picture_testing::smoothPattern(w, h), {.lossless = true}); },
         smooth, 0, 4, "WebP image is not valid"},
        {"A.GIF", gifPattern, gifColour, 0, 1, "GIF image is not valid"},
        {"A.HEIC", [](int w, int h) { return encodeHeif(w, h, picture_testing::smoothPattern(w, h), HeifCodec::Hevc); },
         smooth, 16, 1, "HEIF image is not valid"},
        {"A.AVIF", [](int w, int h) { return encodeHeif(w, h, picture_testing::smoothPattern(w, h), HeifCodec::Av1); },
         smooth, 16, 1, "AVIF image is not valid"},
    };
}

class PhotoKinds : public testing::Test {
protected:
    ScreenPicture load(const PhotoKind& kind, QSize screen, PictureFit fit = PictureFit::Unscaled) const
    {
        return folder_.load(kind.name, kind.make(pictureWidth, pictureHeight), screen, fit);
    }

    PhotoFolder folder_;
};

TEST_F(PhotoKinds, EachDecodesToItsPicture)
{
    for (const PhotoKind& kind : photoKinds()) {
        const ScreenPicture picture = load(kind, {640, 480});
        EXPECT_EQ(picture.size, QSize(pictureWidth, pictureHeight)) << kind.name;
        EXPECT_EQ(picture.visible, QRect(0, 0, pictureWidth, pictureHeight)) << kind.name;
        EXPECT_EQ(picture.image.format(), QImage::Format_RGB32) << kind.name;
        const Pixels expected = picture_testing::pixelsOf(pictureWidth, pictureHeight, [&](int x, int y) {
            return kind.expected(x, y, pictureWidth, pictureHeight);
        });
        EXPECT_LE(picture_testing::largestDifference(picture_testing::pixelsOf(picture.image), expected),
                  kind.tolerance)
            << kind.name;
    }
}

// Only the part a screen shows is decoded, and it is exactly that part of
// the whole: odd and even offsets, cut across, down, and both.
TEST_F(PhotoKinds, AScreensPartIsTheMiddleOfTheWhole)
{
    for (const PhotoKind& kind : photoKinds()) {
        const Pixels whole = picture_testing::pixelsOf(load(kind, {640, 480}).image);
        for (const QSize screen : {QSize(37, 23), QSize(40, 30), QSize(640, 21), QSize(9, 480), QSize(1, 1)}) {
            const ScreenPicture part = load(kind, screen);
            const PixelRect shown = visiblePart(pictureWidth, pictureHeight, screen.width(), screen.height());
            EXPECT_EQ(part.size, QSize(pictureWidth, pictureHeight)) << kind.name;
            ASSERT_EQ(part.visible, QRect(shown.x, shown.y, shown.width, shown.height)) << kind.name;
            EXPECT_EQ(picture_testing::largestDifference(
                          picture_testing::pixelsOf(part.image),
                          picture_testing::partOf(whole, shown.x, shown.y, shown.width, shown.height)),
                      0)
                << kind.name << " on " << screen.width() << "x" << screen.height();
        }
    }
}

TEST_F(PhotoKinds, FittedIsTheAreaAverageOfTheWhole)
{
    for (const PhotoKind& kind : photoKinds()) {
        const Pixels whole = picture_testing::pixelsOf(load(kind, {640, 480}).image);
        for (const QSize screen : {QSize(32, 32), QSize(20, 40), QSize(63, 47), QSize(64, 9)}) {
            const ScreenPicture fitted = load(kind, screen, PictureFit::FitToScreen);
            const PixelRect size = fittedSize(pictureWidth, pictureHeight, screen.width(), screen.height());
            EXPECT_EQ(fitted.size, QSize(size.width, size.height)) << kind.name;
            ASSERT_EQ(fitted.visible, QRect(0, 0, size.width, size.height)) << kind.name;
            EXPECT_LE(picture_testing::largestDifference(picture_testing::pixelsOf(fitted.image),
                                                         picture_testing::areaAverage(whole, size.width, size.height)),
                      kind.fitTolerance)
                << kind.name << " on " << screen.width() << "x" << screen.height();
        }
        // A picture the screen holds is never scaled up.
        const ScreenPicture small = load(kind, {640, 480}, PictureFit::FitToScreen);
        EXPECT_EQ(small.size, QSize(pictureWidth, pictureHeight)) << kind.name;
        EXPECT_EQ(picture_testing::largestDifference(picture_testing::pixelsOf(small.image), whole), 0) << kind.name;
    }
}

std::string bitmapFile()
{
    BmpLayout layout;
    layout.width = 8;
    layout.height = 8;
    return encodeBmp(layout, [](int x, int y) { return static_cast<std::uint32_t>(x * y); });
}

// The content is checked against the kind the name gives.
TEST_F(PhotoKinds, ContentOfAnotherKindIsNotValid)
{
    const std::string heic = encodeHeif(16, 16, picture_testing::smoothPattern(16, 16), HeifCodec::Hevc);
    const std::string avif = encodeHeif(16, 16, picture_testing::smoothPattern(16, 16), HeifCodec::Av1);
    for (const PhotoKind& kind : photoKinds()) {
        const bool heif =
            std::string_view(kind.name).ends_with("HEIC") || std::string_view(kind.name).ends_with("AVIF");
        EXPECT_EQ(folder_.messageOf(kind.name, bitmapFile()), kind.invalid) << kind.name;
        EXPECT_EQ(folder_.messageOf(kind.name, ""), kind.invalid) << kind.name;
        EXPECT_EQ(folder_.messageOf(kind.name, std::string(300, '\x55')), kind.invalid) << kind.name;
        if (!heif) {
            EXPECT_EQ(folder_.messageOf(kind.name, heic), kind.invalid) << kind.name;
        }
    }
    // Both are HEIF files, told apart by their brand.
    EXPECT_EQ(folder_.messageOf("A.HEIC", avif), "HEIF image is not valid");
    EXPECT_EQ(folder_.messageOf("A.AVIF", heic), "AVIF image is not valid");
    EXPECT_EQ(folder_.messageOf("A.HEIF", heic), "loaded");
}

TEST_F(PhotoKinds, AFileCutShortIsNotValid)
{
    for (const PhotoKind& kind : photoKinds()) {
        const std::string file = kind.make(pictureWidth, pictureHeight);
        for (const std::size_t kept : {file.size() / 2, file.size() - 20, std::size_t{40}}) {
            for (const PictureFit fit : {PictureFit::Unscaled, PictureFit::FitToScreen})
                EXPECT_EQ(folder_.messageOf(kind.name, file.substr(0, kept), {32, 48}, fit), kind.invalid)
                    << kind.name << " cut at " << kept;
        }
    }
}

// The file is opened at the tick and decoded later: one that has shrunk in
// between reads short, and the picture is not valid.
TEST_F(PhotoKinds, AFileThatShrinksBeforeItIsDecodedIsNotValid)
{
    for (const PhotoKind& kind : photoKinds()) {
        const auto file = folder_.folder().write(kind.name, kind.make(pictureWidth, pictureHeight));
        const OpenedPicture opened(file, kind.name);
        std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
        try {
            opened.decode({640, 480}, PictureFit::Unscaled);
            ADD_FAILURE() << kind.name << " decoded from half a file";
        } catch (const InvalidGraphic& error) {
            EXPECT_STREQ(error.what(), kind.invalid) << kind.name;
        }
    }
}

void patchBigEndian16(std::string& file, std::size_t at, std::uint16_t value)
{
    file.at(at) = static_cast<char>(value >> 8);
    file.at(at + 1) = static_cast<char>(value & 0xFF);
}

// The headers' sizes are checked before anything of their size is
// allocated (under the address sanitizer, a 4-gigapixel buffer would end
// the test).
TEST_F(PhotoKinds, APictureOverTheCapsIsNotValid)
{
    std::string jpeg = encodeJpeg(16, 16, picture_testing::smoothPattern(16, 16));
    // The frame header: FF C0, length, precision, height, width.
    const std::size_t frame = jpeg.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    patchBigEndian16(jpeg, frame + 5, 65000);
    patchBigEndian16(jpeg, frame + 7, 65000);
    EXPECT_EQ(folder_.messageOf("BIG.JPG", jpeg, {640, 480}, PictureFit::FitToScreen), "JPEG image is not valid");

    std::string gif = gifPattern(16, 16);
    gif.replace(6, 4, "\xFF\xFF\xFF\xFF"); // the logical screen: 65535 x 65535
    EXPECT_EQ(folder_.messageOf("BIG.GIF", gif, {640, 480}, PictureFit::FitToScreen), "GIF image is not valid");

    // libheif refuses a size over its own limit as a failed allocation; it
    // is a picture that is not valid, not a lack of memory.
    std::string heic = encodeHeif(16, 16, picture_testing::smoothPattern(16, 16), HeifCodec::Hevc);
    const std::size_t size = heic.find("ispe");
    ASSERT_NE(size, std::string::npos);
    heic.replace(size + 8, 4, std::string("\x00\x40\x00\x10", 4)); // width 4194320, after version and flags
    EXPECT_EQ(folder_.messageOf("BIG.HEIC", heic), "HEIF image is not valid");
}

// The process's peak resident set so far, in MB.
long peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// A grid that asks for 25974 x 30720 pixels in an image of 16 x 12 is
// refused before libheif makes the grid (gigabytes, were it made).
TEST_F(PhotoKinds, AHeifGridLargerThanItsImageIsRefusedUnmade)
{
    const std::string grid = testing_support::readFile(SCREENSA_HEIF_DATA "/grid-larger-than-its-image.heic");
    ASSERT_FALSE(grid.empty());
    const long before = peakMegabytes();
    EXPECT_EQ(folder_.messageOf("GRID.HEIC", grid), "HEIF image is not valid");
    EXPECT_LT(peakMegabytes() - before, 256);
}

} // namespace
