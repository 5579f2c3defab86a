// Filling the screen: the plan's crop, the upward scaler, and every kind decoding only the part that shows.
#include "platform/base/Limits.h"
#include "platform/picture/photo/BilinearScaler.h"
#include "platform/picture/photo/PhotoPlan.h"
#include "tests/picture/PhotoFixtures.h"
#include "tests/picture/PictureFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

using namespace platform;
using picture_testing::Pixels;

TEST(FillPlan, CoversTheScreenAndDecodesOnlyTheCentredPart)
{
    const struct {
        int width, height;
        Orientation orientation;
        int screenWidth, screenHeight;
        int pictureWidth, pictureHeight;
        PixelRect visible, source;
        int outWidth, outHeight;
    } cases[] = {
        // Wider than the screen: cut at the sides, 1333.3 to 2666.7 rounded.
        {4000, 1000, Orientation::Normal, 640, 480, 1920, 480, {640, 0, 640, 480}, {1333, 0, 1334, 1000}, 640, 480},
        // Taller: cut at the top and bottom.
        {1000, 4000, Orientation::Normal, 640, 480, 640, 2560, {0, 1040, 640, 480}, {0, 1625, 1000, 750}, 640, 480},
        // Smaller, the same proportions: the whole, scaled up.
        {400, 300, Orientation::Normal, 640, 480, 640, 480, {0, 0, 640, 480}, {0, 0, 400, 300}, 640, 480},
        // Smaller and wider: scaled up and cut at the sides.
        {400, 100, Orientation::Normal, 640, 480, 1920, 480, {640, 0, 640, 480}, {133, 0, 134, 100}, 640, 480},
        // Larger, the same proportions: the whole, scaled down.
        {1280, 960, Orientation::Normal, 640, 480, 640, 480, {0, 0, 640, 480}, {0, 0, 1280, 960}, 640, 480},
        // Odd excesses at scale 1: the old centring, one more pixel cut on the right.
        {641, 480, Orientation::Normal, 640, 480, 641, 480, {0, 0, 640, 480}, {0, 0, 640, 480}, 640, 480},
        {643, 480, Orientation::Normal, 640, 480, 643, 480, {1, 0, 640, 480}, {1, 0, 640, 480}, 640, 480},
        // Turned by EXIF: stored 1000x4000, shown 4000x1000; the crop lies across the stored rows.
        {1000, 4000, Orientation::TurnRight, 640, 480, 1920, 480, {640, 0, 640, 480}, {0, 1333, 1000, 1334}, 480, 640},
        {1000, 4000, Orientation::TurnLeft, 640, 480, 1920, 480, {640, 0, 640, 480}, {0, 1333, 1000, 1334}, 480, 640},
        {4000, 1000, Orientation::Turn180, 640, 480, 1920, 480, {640, 0, 640, 480}, {1333, 0, 1334, 1000}, 640, 480},
        // A single pixel blows up to the screen.
        {1, 1, Orientation::Normal, 640, 480, 640, 640, {0, 80, 640, 480}, {0, 0, 1, 1}, 640, 480},
        // Odd sizes both ways: 3x2 filling 7x5 is 8 wide (7.5 rounded), the crop the whole.
        {3, 2, Orientation::Normal, 7, 5, 8, 5, {0, 0, 7, 5}, {0, 0, 3, 2}, 7, 5},
    };
    for (const auto& c : cases) {
        const PhotoPlan plan =
            planPhoto({c.width, c.height, c.orientation}, c.screenWidth, c.screenHeight, PictureFit::FillScreen);
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " turned " << static_cast<int>(c.orientation)
                                        << " on " << c.screenWidth << "x" << c.screenHeight);
        EXPECT_EQ(plan.pictureWidth, c.pictureWidth);
        EXPECT_EQ(plan.pictureHeight, c.pictureHeight);
        EXPECT_EQ(plan.visible, c.visible);
        EXPECT_EQ(plan.source, c.source);
        EXPECT_EQ(plan.outWidth, c.outWidth);
        EXPECT_EQ(plan.outHeight, c.outHeight);
    }
}

// The overflowing side of a thin picture on a tall screen would pass INT_MAX; the crop stays inside the picture.
TEST(FillPlan, HoldsTheOverflowingSideAndKeepsTheCropInside)
{
    const PhotoPlan plan = planPhoto({65535, 1}, 32767, 32767, PictureFit::FillScreen);
    EXPECT_EQ(plan.pictureWidth, largestFilledSide);
    EXPECT_EQ(plan.visible.width, 32767);
    EXPECT_GE(plan.source.x, 0);
    EXPECT_GE(plan.source.width, 1);
    EXPECT_LE(plan.source.x + plan.source.width, 65535);
    EXPECT_EQ(plan.source.height, 1);
    // An empty screen shows nothing, filled or not.
    EXPECT_TRUE(planPhoto({400, 300}, 0, 480, PictureFit::FillScreen).visible.isEmpty());
}

// A plan that scaled up on one axis and down on the other would fail in the sink: over any shapes and screens, both
// axes go one way, the crop lies inside the stored picture and the output is the screen.
TEST(FillPlan, ScalesBothAxesOneWayWithTheCropInside)
{
    std::mt19937 random(5);
    const auto side = [&] { return 1 + static_cast<int>(random() % (random() % 2 != 0 ? 40 : 5000)); };
    for (int i = 0; i < 20000; ++i) {
        const PhotoShape shape{side(), side(), static_cast<Orientation>(1 + random() % 8)};
        const int screenWidth = side();
        const int screenHeight = side();
        const PhotoPlan plan = planPhoto(shape, screenWidth, screenHeight, PictureFit::FillScreen);
        SCOPED_TRACE(testing::Message() << shape.width << "x" << shape.height << " turned "
                                        << static_cast<int>(shape.orientation) << " on " << screenWidth << "x"
                                        << screenHeight);
        ASSERT_EQ(plan.visible.width, screenWidth);
        ASSERT_EQ(plan.visible.height, screenHeight);
        ASSERT_GE(plan.pictureWidth, screenWidth);
        ASSERT_GE(plan.pictureHeight, screenHeight);
        ASSERT_GE(plan.source.x, 0);
        ASSERT_GE(plan.source.y, 0);
        ASSERT_GE(plan.source.width, 1);
        ASSERT_GE(plan.source.height, 1);
        ASSERT_LE(plan.source.x + plan.source.width, shape.width);
        ASSERT_LE(plan.source.y + plan.source.height, shape.height);
        const bool upAcross = plan.outWidth > plan.source.width;
        const bool downAcross = plan.outWidth < plan.source.width;
        const bool upDown = plan.outHeight > plan.source.height;
        const bool downDown = plan.outHeight < plan.source.height;
        ASSERT_FALSE((upAcross && downDown) || (downAcross && upDown));
    }
}

Pixels scaledUp(const Pixels& in, int width, int height)
{
    return picture_testing::scaledBy<BilinearScaler>(in, width, height);
}

// Bilinear interpolation between pixel centres in double precision, the edges repeated.
Pixels bilinear(const Pixels& in, int width, int height)
{
    const auto tap = [](int j, int inSide, int outSide) {
        const double at = std::clamp((j + 0.5) * inSide / outSide - 0.5, 0.0, inSide - 1.0);
        const int first = std::min(static_cast<int>(at), inSide - 1);
        return std::pair{first, at - first};
    };
    return picture_testing::pixelsOf(width, height, [&](int x, int y) {
        const auto [x0, fx] = tap(x, in.width, width);
        const auto [y0, fy] = tap(y, in.height, height);
        const int x1 = std::min(x0 + 1, in.width - 1);
        const int y1 = std::min(y0 + 1, in.height - 1);
        std::uint32_t pixel = 0;
        for (int shift = 24; shift >= 0; shift -= 8) {
            const auto c = [&](int px, int py) { return static_cast<double>((in.at(px, py) >> shift) & 0xFF); };
            const double top = c(x0, y0) * (1 - fx) + c(x1, y0) * fx;
            const double bottom = c(x0, y1) * (1 - fx) + c(x1, y1) * fx;
            pixel |= static_cast<std::uint32_t>(std::lround(top * (1 - fy) + bottom * fy)) << shift;
        }
        return pixel;
    });
}

TEST(BilinearScaler, InterpolatesAtAnyFactorAndKeepsTheCorners)
{
    std::mt19937 random(11);
    const auto anyPixel = picture_testing::anyPremultiplied(random);
    const struct {
        int inWidth, inHeight, outWidth, outHeight;
    } cases[] = {
        {2, 2, 16, 16}, {3, 2, 640, 480}, {1, 1, 5, 3}, {7, 5, 7, 12}, {5, 4, 13, 4}, {1, 6, 9, 11}, {10, 9, 11, 10},
    };
    for (const auto& c : cases) {
        const Pixels in = picture_testing::pixelsOf(c.inWidth, c.inHeight, anyPixel);
        const Pixels out = scaledUp(in, c.outWidth, c.outHeight);
        SCOPED_TRACE(testing::Message() << c.inWidth << "x" << c.inHeight << " to " << c.outWidth << "x"
                                        << c.outHeight);
        ASSERT_EQ(out.values.size(), static_cast<std::size_t>(c.outWidth * c.outHeight));
        EXPECT_LE(picture_testing::largestDifference(out, bilinear(in, c.outWidth, c.outHeight)), 1);
        EXPECT_EQ(out.at(0, 0), in.at(0, 0));
        EXPECT_EQ(out.at(c.outWidth - 1, 0), in.at(c.inWidth - 1, 0));
        EXPECT_EQ(out.at(0, c.outHeight - 1), in.at(0, c.inHeight - 1));
        EXPECT_EQ(out.at(c.outWidth - 1, c.outHeight - 1), in.at(c.inWidth - 1, c.inHeight - 1));
    }
}

// Black beside white blown up 40 times is a ramp across the middle, not a hard step.
TEST(BilinearScaler, TwoColoursMeetInARampNotAStep)
{
    const Pixels halves =
        picture_testing::pixelsOf(2, 1, [](int x, int) { return x == 0 ? 0xFF000000u : 0xFFFFFFFFu; });
    const Pixels out = scaledUp(halves, 80, 2);
    int levels = 0;
    for (int x = 1; x < 80; ++x) {
        const int step = static_cast<int>(out.at(x, 0) & 0xFF) - static_cast<int>(out.at(x - 1, 0) & 0xFF);
        EXPECT_GE(step, 0) << x;
        EXPECT_LE(step, 10) << x;
        levels += step > 0 ? 1 : 0;
        EXPECT_EQ(out.at(x, 1), out.at(x, 0));
    }
    EXPECT_GE(levels, 30);
}

TEST(BilinearScaler, RefusesToScaleDownOrTakeExtraRows)
{
    EXPECT_THROW(BilinearScaler(4, 4, 3, 5, [](const std::uint32_t*) {}), std::invalid_argument);
    BilinearScaler scaler(1, 1, 2, 2, [](const std::uint32_t*) {});
    const std::uint32_t pixel = 0xFF102030u;
    scaler.put(&pixel);
    EXPECT_THROW(scaler.put(&pixel), std::logic_error);
}

// Each kind filled onto a screen that cuts it at the sides (scaled down, and up) and one that cuts it at the top and
// bottom. What lies outside the crop is white and must not show; inside, blocks of darker greys. The fill must be
// the crop of the picture's whole decode (which holds the lossy kinds' own artefacts), scaled.
// Greys alone, so that subsampled chroma brings nothing across the crop's edges.
constexpr std::uint32_t forbidden = 0xFFFFFFFFu;

std::uint32_t colourOf(int index)
{
    return index == 0 ? forbidden
                      : 0xFF000000u | static_cast<std::uint32_t>(20 + index / 16 * 10 + index % 16 * 3) * 0x010101u;
}

struct FillLayout {
    int width, height, screenWidth, screenHeight;
};

struct FilledKind {
    const char* name;
    std::function<std::string(int width, int height, const std::function<int(int x, int y)>& index)> encode;
    int tolerance; // the decoders' own scaling, and an odd crop edge moved in
};

std::vector<FilledKind> filledKinds()
{
    const auto colours = [](const std::function<int(int, int)>& index) {
        return [index](int x, int y) { return colourOf(index(x, y)); };
    };
    const auto bitmap = [colours](BmpCompression compression, int bits) {
        return [=](int w, int h, const std::function<int(int, int)>& index) {
            BmpLayout layout;
            layout.width = w;
            layout.height = h;
            layout.bitsPerPixel = bits;
            layout.compression = compression;
            if (bits > 8)
                return encodeBmp(layout, colours(index));
            for (int i = 0; i < 256; ++i)
                layout.palette.push_back(colourOf(i) & 0xFFFFFF);
            return encodeBmp(layout, [index](int x, int y) { return static_cast<std::uint32_t>(index(x, y)); });
        };
    };
    return {
        {"A.BMP", bitmap(BmpCompression::None, 24), 1},
        {"B.BMP", bitmap(BmpCompression::Rle8, 8), 1},
        {"A.PNG", [=](int w, int h, const auto& index) { return encodePng(w, h, colours(index)); }, 1},
        {"B.PNG",
         [=](int w, int h, const auto& index) { return encodePng(w, h, colours(index), {.interlaced = true}); }, 1},
        {"A.GIF",
         [](int w, int h, const auto& index) {
             GifFrame frame;
             frame.screenWidth = frame.width = w;
             frame.screenHeight = frame.height = h;
             frame.palette.clear();
             for (int i = 0; i < 256; ++i)
                 frame.palette.push_back(colourOf(i) & 0xFFFFFF);
             return encodeGif(frame, index);
         },
         1},
        {"A.WEBP",
         [=](int w, int h, const auto& index) { return encodeWebp(w, h, colours(index), {.lossless = true}); }, 12},
        {"B.WEBP", [=](int w, int h, const auto& index) { return encodeWebp(w, h, colours(index)); }, 24},
        {"A.JPG", [=](int w, int h, const auto& index) { return encodeJpeg(w, h, colours(index)); }, 24},
        {"B.JPG",
         [=](int w, int h, const auto& index) { return encodeJpeg(w, h, colours(index), {.subsampled = true}); }, 32},
        {"A.HEIC", [=](int w, int h, const auto& index) { return encodeHeif(w, h, colours(index), HeifCodec::Hevc); },
         32},
    };
}

// The crop scaled to the screen as the sink scales it: area-averaged down, bilinear up.
Pixels expectedFill(const Pixels& crop, int width, int height)
{
    return crop.width > width ? picture_testing::areaAverage(crop, width, height) : bilinear(crop, width, height);
}

TEST(FilledDecode, EveryKindShowsTheScaledCropAndNothingBeyondIt)
{
    const picture_testing::PhotoFolder folder;
    const FillLayout layouts[] = {{800, 100, 64, 48}, {100, 25, 640, 480}, {100, 800, 48, 64}};
    for (const FilledKind& kind : filledKinds()) {
        for (const FillLayout& layout : layouts) {
            const PhotoPlan plan = planPhoto({layout.width, layout.height}, layout.screenWidth, layout.screenHeight,
                                             PictureFit::FillScreen);
            const PixelRect crop = plan.source;
            const auto index = [&](int x, int y) {
                const int u = x - crop.x;
                const int v = y - crop.y;
                if (u < 0 || v < 0 || u >= crop.width || v >= crop.height)
                    return 0;
                return 1 + u * 15 / crop.width * 16 + v * 15 / crop.height;
            };
            SCOPED_TRACE(testing::Message() << kind.name << " " << layout.width << "x" << layout.height << " on "
                                            << layout.screenWidth << "x" << layout.screenHeight);
            const ScreenPicture filled = folder.load(kind.name, kind.encode(layout.width, layout.height, index),
                                                     {layout.screenWidth, layout.screenHeight}, PictureFit::FillScreen);
            EXPECT_EQ(filled.size, QSize(plan.pictureWidth, plan.pictureHeight));
            ASSERT_EQ(filled.visible, QRect(plan.visible.x, plan.visible.y, layout.screenWidth, layout.screenHeight));
            const Pixels shown = picture_testing::pixelsOf(filled.image);
            const Pixels whole = picture_testing::pixelsOf(
                folder.load(kind.name, kind.encode(layout.width, layout.height, index), {800, 800}).image);
            const Pixels wanted = expectedFill(picture_testing::partOf(whole, crop.x, crop.y, crop.width, crop.height),
                                               layout.screenWidth, layout.screenHeight);
            EXPECT_LE(picture_testing::largestDifference(shown, wanted), kind.tolerance);
        }
    }
}

// Icons fill like small bitmaps, their mask scaled with them; metafiles are drawn at the filled size.
TEST(FilledDecode, IconsAndMetafilesFillToo)
{
    const picture_testing::PhotoFolder folder;
    BmpLayout layout;
    layout.width = 32;
    layout.height = 32;
    // Rows 4 to 27 show on 64x48 (the icon at 64x64); the rows above and below are white.
    const std::string icon =
        picture_testing::iconFile({{layout, [](int, int y) { return y < 4 || y >= 28 ? forbidden : 0xFF0000FFu; },
                                    [](int x, int) { return x >= 16; }}});
    const ScreenPicture filledIcon = folder.load("A.ICO", icon, {64, 48}, PictureFit::FillScreen);
    EXPECT_EQ(filledIcon.size, QSize(64, 64));
    EXPECT_EQ(filledIcon.visible, QRect(0, 8, 64, 48));
    EXPECT_EQ(filledIcon.image.format(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 48; ++y) {
        EXPECT_EQ(filledIcon.image.pixel(0, y), 0xFF0000FFu) << y;
        EXPECT_EQ(filledIcon.image.pixel(63, y), 0u) << y;
    }

    picture_testing::MetafileBuilder builder;
    namespace wmf = picture_testing::wmf;
    builder.record(wmf::createPenIndirect, {5, 0, 0, 0, 0})
        .record(wmf::createBrushIndirect, {0, 0, 0xFF, 0}) // blue
        .record(wmf::selectObject, {0})
        .record(wmf::selectObject, {1})
        .record(wmf::rectangle, {960, 1440, 0, 0}); // its whole frame
    // 96x64 at 96 pixels an inch, filling 300x100: 300x200, its middle rows shown.
    const ScreenPicture filledMetafile =
        folder.load("A.WMF", builder.placeable(0, 0, 1440, 960, 1440), {300, 100}, PictureFit::FillScreen);
    EXPECT_EQ(filledMetafile.size, QSize(300, 200));
    EXPECT_EQ(filledMetafile.visible, QRect(0, 50, 300, 100));
    for (const QPoint at : {QPoint(0, 0), QPoint(299, 0), QPoint(0, 99), QPoint(299, 99), QPoint(150, 50)})
        EXPECT_EQ(filledMetafile.image.pixel(at), 0xFF0000FFu) << at.x() << "," << at.y();
}

} // namespace
