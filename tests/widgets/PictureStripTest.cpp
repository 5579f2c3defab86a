// The strip of small pictures: decoded on the worker by the program's own readers, fitted to their tiles, a
// failure an empty tile, and a set superseded by the next one never shown.
#include "platform/base/KernelWait.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/PictureStrip.h"
#include "tests/support/Bitmaps.h"
#include "tests/support/SlowShare.h"
#include "tests/support/TempFolder.h"
#include "tools/writer/PhotoWriter.h"

#include <QImage>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

namespace {

using namespace std::chrono_literals;
using platform::PictureStrip;

constexpr std::uint32_t green = 0x00C000;
constexpr std::uint32_t blue = 0x0000C0;
constexpr std::uint32_t red = 0xC00000;

class PictureStripTest : public ::testing::Test {
protected:
    // The strip as it paints, and a pixel of it in a tile's own coordinates.
    QImage painted() { return strip.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    static std::uint32_t at(const QImage& image, int tile, int x, int y)
    {
        const QPoint corner = PictureStrip::tileRect(tile).topLeft();
        return image.pixel(corner.x() + x, corner.y() + y) & 0xFFFFFF;
    }
    static bool near(std::uint32_t a, std::uint32_t b)
    {
        for (int shift = 0; shift < 24; shift += 8)
            if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 12)
                return false;
        return true;
    }
    std::uint32_t empty() const { return strip.palette().color(QPalette::Mid).rgb() & 0xFFFFFF; }

    testing_support::TempDataRoot dataRoot;
    platform::Application application{"widgets_picture_strip_test"};
    testing_support::TempFolder folder;
    PictureStrip strip;
};

TEST_F(PictureStripTest, ShowsEachPictureFittedInItsTileAndABrokenOneAsAnEmptyTile)
{
    const auto bitmap = folder.write("a.bmp", testing_support::solidBmp(40, 30, green));
    // 120 x 60 fitted to an 80-pixel tile: 80 x 40, from row 20.
    const auto photo = folder.write("b.jpg", platform::encodeJpeg(120, 60, [](int, int) { return 0xFF000000 | blue; }));
    const auto broken = folder.write("c.bmp", "BM, but no bitmap");
    QSignalSpy shown(&strip, &PictureStrip::picturesShown);
    strip.setPictures({{bitmap, "C:\\P\\A.BMP"}, {photo, "C:\\P\\B.JPG"}, {broken, "C:\\P\\C.BMP"}});
    ASSERT_TRUE(shown.wait(30000));

    EXPECT_TRUE(strip.showsPicture(0));
    EXPECT_TRUE(strip.showsPicture(1));
    EXPECT_FALSE(strip.showsPicture(2));
    const QImage image = painted();
    // The 40 x 30 bitmap is not scaled up: centred, from (20, 25).
    EXPECT_EQ(at(image, 0, 20, 25), green);
    EXPECT_EQ(at(image, 0, 59, 54), green);
    EXPECT_EQ(at(image, 0, 19, 25), empty());
    EXPECT_EQ(at(image, 0, 20, 24), empty());
    EXPECT_TRUE(near(at(image, 1, 0, 20), blue));
    EXPECT_TRUE(near(at(image, 1, 79, 59), blue));
    EXPECT_EQ(at(image, 1, 40, 19), empty());
    EXPECT_EQ(at(image, 1, 40, 60), empty());
    for (const QPoint point : {QPoint(0, 0), QPoint(40, 40), QPoint(79, 79)})
        EXPECT_EQ(at(image, 2, point.x(), point.y()), empty()) << "the broken picture's tile";
}

TEST_F(PictureStripTest, OnlyTheFirstFewFilesAreShown)
{
    std::vector<platform::StripPicture> pictures;
    for (int index = 0; index < PictureStrip::tileCount + 3; ++index) {
        const std::string name = "p" + std::to_string(index) + ".bmp";
        pictures.push_back({folder.write(name, testing_support::solidBmp(8, 8, green)), "C:\\" + name});
    }
    QSignalSpy shown(&strip, &PictureStrip::picturesShown);
    strip.setPictures(pictures);
    ASSERT_TRUE(shown.wait(30000));
    EXPECT_TRUE(strip.showsPicture(PictureStrip::tileCount - 1));
    EXPECT_FALSE(strip.showsPicture(PictureStrip::tileCount));
    EXPECT_EQ(strip.sizeHint().width(), PictureStrip::tileRect(PictureStrip::tileCount - 1).right() + 1);

    strip.setPictures({});
    EXPECT_TRUE(strip.settled());
    EXPECT_FALSE(strip.showsPicture(0));
}

// The first set's picture is held in its read on a share: the GUI thread goes on, the read is the worker's, and
// the next set replaces it before it is read.
TEST_F(PictureStripTest, TheNextSetCancelsTheOneBeforeAndDecodingIsTheWorkers)
{
    const testing_support::TempFolder mount;
    folder.write("slow.bmp", testing_support::solidBmp(20, 20, red));
    folder.write("red.bmp", testing_support::solidBmp(20, 20, red));
    folder.write("blue.bmp", testing_support::solidBmp(20, 20, blue));
    testing_support::SlowShare share(folder.path(), mount.path() / "share");
    share.holdReadsOf("slow.bmp");
    const auto shared = [&](const char* name) { return share.mountPoint() / name; };

    strip.setPictures({{shared("slow.bmp"), "S:\\SLOW.BMP"}, {shared("red.bmp"), "S:\\RED.BMP"}});
    ASSERT_TRUE(share.waitUntilHolding(30s)) << "the first set's read never began";
    EXPECT_FALSE(strip.settled());
    QSignalSpy shown(&strip, &PictureStrip::picturesShown);
    strip.setPictures({{shared("blue.bmp"), "S:\\BLUE.BMP"}});
    share.letGo();
    // The worker runs its jobs in order: once the second set is back, the first has ended.
    ASSERT_TRUE(shown.wait(30000));
    EXPECT_EQ(shown.count(), 1);
    EXPECT_TRUE(strip.showsPicture(0));
    EXPECT_FALSE(strip.showsPicture(1)) << "a tile of the first set landed";
    const QImage image = painted();
    EXPECT_EQ(at(image, 0, 40, 40), blue);
    EXPECT_EQ(at(image, 1, 40, 40), empty());

    const int gui = platform::currentThreadId();
    for (const auto& call : share.calls()) {
        EXPECT_NE(call.thread, gui) << call.what << " " << call.path << " on the GUI thread";
        EXPECT_FALSE(call.what == "open" && call.path.ends_with("/red.bmp")) << "a cancelled load opened its file";
    }
}

} // namespace
