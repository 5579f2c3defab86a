// Metafiles made to crash Qt's painting or to cost far more than their
// picture: they load without a crash, or fail as not valid.
#include "platform/base/Errors.h"
#include "tools/writer/BmpWriter.h"
#include "platform/painting/ScreenPicture.h"
#include "tests/painting/LoadingFixture.h"
#include "tests/picture/PictureFixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;
using picture_testing::MetafileBuilder;
namespace wmf = picture_testing::wmf;

constexpr int sourceCopy[] = {0x0020, 0x00CC}; // the raster operation SRCCOPY, low word first

class HostileMetafile : public picture_testing::LoadingFixture {
protected:
    HostileMetafile() : LoadingFixture("hostile.wmf", "HOSTILE.WMF") {}
};

std::string fromHex(std::string_view hex)
{
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

// A packed bitmap of the given size with one colour, as an RLE8 stream of
// nothing but its end: two bytes for any number of pixels.
std::string emptyRleBitmap(int width, int height)
{
    BmpLayout layout;
    layout.width = width;
    layout.height = height;
    layout.bitsPerPixel = 8;
    layout.compression = BmpCompression::Rle8;
    layout.palette = {0x00FF00};
    return encodeBmpAroundPixelData(layout, std::string("\0\1", 2)).substr(14);
}

// StretchDIB: rop, colour usage, source height, width, y, x, then the target's.
MetafileBuilder& stretchDib(MetafileBuilder& builder, const std::string& dib, std::vector<int> source,
                            std::vector<int> target)
{
    std::vector<int> words = {sourceCopy[0], sourceCopy[1], 0};
    words.insert(words.end(), source.begin(), source.end());
    words.insert(words.end(), target.begin(), target.end());
    return builder.record(wmf::stretchDib, words, dib);
}

TEST_F(HostileMetafile, FilesThatCrashedQtsPaintingLoad)
{
    // A second window extent of (-1, -25710) squeezes the text of the
    // ExtTextOut after it to slivers no glyph can be made of.
    const std::string squeezedText = fromHex(
        "0100090000030000050000000b0200000000050000000c0264006400050000000c02929bffff0d000000320a69616c0004000000"
        "2dc1c1c1c1c10002ff000000030000000000");
    EXPECT_EQ(messageOf(squeezedText), "loaded");

    // An empty source at x 2048, in a picture larger than the screen.
    MetafileBuilder emptySource;
    emptySource.record(wmf::setWindowExt, {3000, 4000});
    const std::string wide = emptyRleBitmap(4096, 4);
    stretchDib(emptySource, wide, {4, 0, 0, 2048}, {3000, 4000, 0, 0});
    const ScreenPicture picture = load(emptySource.plain());
    EXPECT_EQ(picture.image.pixel(10, 10), 0u) << "nothing drawn";

    // A source reaching past the bitmap: only the part it holds is drawn.
    MetafileBuilder pastTheEnd;
    pastTheEnd.record(wmf::setWindowExt, {40, 40});
    BmpLayout red;
    red.width = 4;
    red.height = 4;
    stretchDib(pastTheEnd, picture_testing::packedDib(red, [](int, int) { return 0xFFFF0000u; }), {4, 8, 0, 0},
               {40, 40, 0, 0});
    const ScreenPicture half = load(pastTheEnd.plain());
    EXPECT_EQ(half.image.pixel(5, 20), 0xFFFF0000u);
    EXPECT_EQ(half.image.pixel(35, 20), 0u);
}

TEST_F(HostileMetafile, CostsPastTheCapsAreNotValid)
{
    const auto repeated = [](int times, const auto& add) {
        MetafileBuilder builder;
        builder.record(wmf::setWindowExt, {1000, 1000});
        for (int i = 0; i < times; ++i)
            add(builder);
        return builder.plain();
    };
    const auto saveDc = [](MetafileBuilder& b) { b.record(wmf::saveDc, {}); };
    const auto backgroundMode = [](MetafileBuilder& b) { b.record(wmf::setBkMode, {1}); };
    const auto brush = [](MetafileBuilder& b) { b.record(wmf::createBrushIndirect, {0, 0xFF, 0, 0}); };
    // The 640 x 480 screen shows 307200 pixels of the picture: the work
    // allowed is 2^26 + 256 covers of them, about 474 covers in all.
    const auto cover = [](MetafileBuilder& b) { b.record(wmf::rectangle, {1000, 1000, 0, 0}); };
    const std::string largeBitmap = emptyRleBitmap(4096, 4096);
    const auto bitmap = [&largeBitmap](MetafileBuilder& b) {
        stretchDib(b, largeBitmap, {4096, 4096, 0, 0}, {1000, 1000, 0, 0});
    };
    MetafileBuilder far;
    // 2184 pixels across for a window one unit wide: a rectangle of 16-bit
    // coordinates lands 70 million pixels away.
    far.record(wmf::setWindowExt, {1, 1}).record(wmf::rectangle, {32767, 32767, -32768, -32768});

    const struct {
        const char* what;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"saved states 1024 deep", repeated(1024, saveDc), "loaded"},
        {"saved states 200000 deep", repeated(200000, saveDc), "Metafile is not valid"},
        {"65534 objects", repeated(65534, brush), "loaded"},
        {"70000 objects", repeated(70000, brush), "Metafile is not valid"},
        {"the screen covered 400 times", repeated(400, cover), "loaded"},
        {"the screen covered 600 times", repeated(600, cover), "Metafile is not valid"},
        {"four 4096 x 4096 bitmaps", repeated(4, bitmap), "loaded"},
        {"eight 4096 x 4096 bitmaps", repeated(8, bitmap), "Metafile is not valid"},
        {"2^21 records after the window record", repeated(1 << 21, backgroundMode), "Metafile is not valid"},
        {"a rectangle far off the picture", far.placeable(0, 0, 32767, 32767, 1440), "Metafile is not valid"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(messageOf(c.bytes), c.message) << c.what;
}

} // namespace
