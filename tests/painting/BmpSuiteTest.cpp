// The BMP suite through the whole load: good files decode to the right
// pixels, bad ones fail with the message, questionable ones either way but
// cleanly.
#include "platform/base/Errors.h"
#include "platform/painting/ScreenPicture.h"
#include "tests/painting/LoadPicture.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>

namespace {

using namespace platform;
using picture_testing::loadPicture;
namespace fs = std::filesystem;

const fs::path suite = SCREENSA_BMPSUITE;
const QSize bigScreen(1024, 768);

// The files of a set ("g", "q" or "b") as the suite's README lists them
// ("| g/pal1.bmp | ..."), so that a lost file or folder fails its test
// instead of passing unnoticed.
std::vector<fs::path> filesIn(const std::string& set)
{
    std::ifstream readme(suite / "README.md");
    std::vector<fs::path> files;
    for (std::string line; std::getline(readme, line);) {
        if (line.starts_with("| " + set + "/"))
            files.push_back(suite / line.substr(2, line.find(' ', 2) - 2));
    }
    if (files.empty())
        throw std::runtime_error("the BMP suite's README lists no files in " + set + "/");
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<fs::path> filesStoredIn(const std::string& set)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(suite / set))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

ScreenPicture load(const fs::path& file) { return loadPicture(file, file.filename().string(), bigScreen); }

QImage qtReading(const fs::path& file)
{
    return QImage(QString::fromStdString(file.string())).convertToFormat(QImage::Format_RGB32);
}

// Qt's reader widens 16-bit channels by shifting, so full intensity comes out
// as 248; the right value scales it to 255. Given the bits of each channel,
// this redoes Qt's pixel with proper scaling.
QRgb scaledProperly(QRgb shifted, int redBits, int greenBits, int blueBits)
{
    const auto widen = [](int value, int bits) {
        const int stored = value >> (8 - bits);
        const int top = (1 << bits) - 1;
        return (stored * 255 + top / 2) / top;
    };
    return qRgb(widen(qRed(shifted), redBits), widen(qGreen(shifted), greenBits), widen(qBlue(shifted), blueBits));
}

void expectSamePixels(const QImage& ours, const QImage& expected, const std::string& name)
{
    ASSERT_EQ(ours.size(), expected.size()) << name;
    for (int y = 0; y < ours.height(); ++y) {
        for (int x = 0; x < ours.width(); ++x)
            ASSERT_EQ(ours.pixel(x, y), expected.pixel(x, y)) << name << " at " << x << ", " << y;
    }
}

TEST(BmpSuite, EachSetHoldsTheFilesItsReadmeLists)
{
    for (const std::string set : {"g", "q", "b"}) {
        ASSERT_TRUE(fs::is_directory(suite / set)) << suite / set;
        EXPECT_EQ(filesStoredIn(set), filesIn(set)) << set;
    }
}

TEST(BmpSuite, GoodFilesDecodeToTheRightPixels)
{
    const std::vector<fs::path> good = filesIn("g");
    ASSERT_GE(good.size(), 27u);
    for (const fs::path& file : good) {
        const std::string name = file.filename().string();
        const ScreenPicture picture = load(file);
        EXPECT_EQ(picture.visible, QRect(QPoint(0, 0), picture.size)) << name;
        EXPECT_EQ(picture.image.format(), QImage::Format_RGB32) << name;
        QImage expected = qtReading(file);
        if (name.starts_with("rgb16")) {
            const int greenBits = name.starts_with("rgb16-565") ? 6 : 5;
            for (int y = 0; y < expected.height(); ++y) {
                for (int x = 0; x < expected.width(); ++x)
                    expected.setPixel(x, y, scaledProperly(expected.pixel(x, y), 5, greenBits, 5));
            }
        }
        expectSamePixels(picture.image, expected, name);
    }
}

// Density fields only matter to printing; a picture drawn unscaled ignores
// them, so the two files about absurd densities are shown like any other.
const std::set<std::string> badButHarmless{"baddens1.bmp", "baddens2.bmp"};

TEST(BmpSuite, BadFilesFailWithTheMessage)
{
    for (const fs::path& file : filesIn("b")) {
        const std::string name = file.filename().string();
        if (badButHarmless.contains(name)) {
            expectSamePixels(load(file).image, qtReading(file), name);
            continue;
        }
        try {
            load(file);
            ADD_FAILURE() << name << " was accepted";
        } catch (const InvalidGraphic& error) {
            EXPECT_STREQ(error.what(), "Bitmap image is not valid") << name;
        }
    }
}

TEST(BmpSuite, QuestionableFilesDecodeOrFailCleanly)
{
    for (const fs::path& file : filesIn("q")) {
        try {
            const ScreenPicture picture = load(file);
            EXPECT_FALSE(picture.image.isNull()) << file.filename();
        } catch (const InvalidGraphic& error) {
            EXPECT_STREQ(error.what(), "Bitmap image is not valid") << file.filename();
        }
    }
}

// A few questionable files whose right reading is clear.
TEST(BmpSuite, QuestionableFilesWithAClearReading)
{
    // Skipped RLE pixels let the background through.
    const ScreenPicture skipped = load(suite / "q/pal8rletrns.bmp");
    EXPECT_EQ(skipped.image.format(), QImage::Format_ARGB32_Premultiplied);
    const QImage full = qtReading(suite / "g/pal8rle.bmp");
    int transparent = 0;
    for (int y = 0; y < skipped.image.height(); ++y) {
        for (int x = 0; x < skipped.image.width(); ++x) {
            const QRgb pixel = skipped.image.pixel(x, y);
            if (qAlpha(pixel) == 0)
                ++transparent;
            else
                ASSERT_EQ(pixel, full.pixel(x, y)) << x << ", " << y;
        }
    }
    EXPECT_GT(transparent, 0);

    // The unused top bits of 16-bit and the unused byte of 32-bit pixels are not alpha.
    EXPECT_EQ(load(suite / "q/rgb16faketrns.bmp").image.format(), QImage::Format_RGB32);
    expectSamePixels(load(suite / "q/rgb32fakealpha.bmp").image, load(suite / "g/rgb32.bmp").image, "rgb32fakealpha");

    // Masks inside the 52- and 56-byte headers, and a linked colour profile
    // that is ignored, read as their plain twins.
    expectSamePixels(load(suite / "q/rgb32h52.bmp").image, load(suite / "g/rgb32bf.bmp").image, "rgb32h52");
    expectSamePixels(load(suite / "q/rgb24lprof.bmp").image, load(suite / "g/rgb24.bmp").image, "rgb24lprof");

    // The OS/2 file with a short palette reads its pixels after the palette it has.
    expectSamePixels(load(suite / "q/pal8os2sp.bmp").image, load(suite / "g/pal8.bmp").image, "pal8os2sp");

    // Embedded JPEG and PNG data are not bitmaps this loader shows.
    EXPECT_THROW(load(suite / "q/rgb24jpeg.bmp"), InvalidGraphic);
    EXPECT_THROW(load(suite / "q/rgb24png.bmp"), InvalidGraphic);
}

} // namespace
