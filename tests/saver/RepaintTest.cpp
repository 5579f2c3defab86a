/*
 * Checks that a tick repaints no more of the window than it must, and that the pixels on the
 * screen are still right afterwards. Each test writes bitmaps of chosen sizes, shows the saver,
 * then puts a PaintWatcher on the widgets, ticks and lets the event loop run so that the queued
 * paints arrive. The watched regions are compared with rectangles computed by centred(), which has
 * to place a picture exactly as the saver does.
 */
#include "tests/saver/PaintWatcher.h"
#include "tests/saver/SaverFixture.h"
#include "tests/support/Components.h"

#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

// Regions print as their rectangles.
void PrintTo(const QRegion& region, std::ostream* out)
{
    // The function stands outside the unnamed namespace because gtest finds it through the
    // namespace of QRegion, the global one.
    for (const QRect& rect : region)
        *out << "(" << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height() << ")";
}

namespace {

using testing_support::component;
using Repaint = SaverFixture;

// The alpha byte is FF because QImage::pixel() returns opaque colours for an opaque image; without
// it the comparisons would fail.
constexpr QRgb green = 0xFF00C000;
constexpr QRgb blue = 0xFF0000C0;
constexpr QRgb red = 0xFFC00000;

// Where a picture of the given size lies on the screen, centred.
QRect centred(QSize picture, QSize screen)
{
    // A picture larger than the screen gets a negative origin. The division rounds towards zero: 3
    // pixels too wide gives -3 / 2 = -1, and 5 too tall gives -2.
    return {QPoint((screen.width() - picture.width()) / 2, (screen.height() - picture.height()) / 2), picture};
}

TEST_F(Repaint, ATickRepaintsTheOldAndTheNewPictureAndTheTextsOverThem)
{
    const QSize screenSize = saverScreenSize();
    // The two centred pictures cross. Their union is 800 + 1200 - 400 = 1600 pixels, while the
    // bounding box of 40 by 60 has 2400, so a repaint of the whole box would be noticed.
    const QSize wide(40, 20);
    const QSize tall(20, 60);
    const QSize covering = screenSize + QSize(4, 6);
    picture("PICS/a.bmp", wide.width(), wide.height(), green);
    picture("PICS/b.bmp", tall.width(), tall.height(), blue);
    picture("PICS/c.bmp", covering.width(), covering.height(), red);
    setting("BackGround", "8421504"); // grey
    setting("Path", "C:\\PICS");
    auto& saver = showSaver();
    const std::initializer_list<QWidget*> texts{
        component<platform::Label>(saver, "LabelTime2"), component<platform::Label>(saver, "Label2"),
        component<platform::Label>(saver, "Label1"), component<platform::Label>(saver, "LabelTime1")};
    {
        PaintWatcher watcher{component<platform::PictureControl>(saver, "Image"),
                             component<platform::Label>(saver, "Label1"), component<platform::Label>(saver, "Label2")};
        tick();
        // Repaints are queued, so the event loop must run before the watcher is read.
        QTest::qWait(100);
        // A cross of the two rectangles, not their bounding box.
        EXPECT_EQ(watcher.painted(component<platform::PictureControl>(saver, "Image")),
                  QRegion(centred(wide, screenSize)) + QRegion(centred(tall, screenSize)));
        EXPECT_FALSE(watcher.paints(component<platform::Label>(saver, "Label1")))
            << "the texts lie away from both pictures";
        EXPECT_FALSE(watcher.paints(component<platform::Label>(saver, "Label2")));
    }
    const QImage shown = screen();
    const QRect tallAt = centred(tall, screenSize);
    EXPECT_EQ(shown.pixel(tallAt.topLeft()), blue);
    // The wide picture's corner lies 20 pixels left of the centre and the tall one reaches only
    // 10, so the background must show here again.
    EXPECT_EQ(shown.pixel(centred(wide, screenSize).topLeft()), qRgb(0x80, 0x80, 0x80)) << "the old picture is gone";

    // The next tick loads c.bmp, which is larger than the screen and so lies under all four texts.
    PaintWatcher watcher(texts);
    tick();
    QTest::qWait(100);
    for (QWidget* text : texts)
        EXPECT_TRUE(watcher.paints(text)) << text->objectName().toStdString() << " lies over the new picture";
}

// A picture whose visible part covers the window is painted without the
// window's colour beneath it; any other leaves the colour to be filled.
TEST_F(Repaint, APictureThatCoversTheWindowIsPaintedWithoutTheColourBeneath)
{
    const QSize screenSize = saverScreenSize();
    // A picture covers only if it is large enough both ways. The one that is 3 wider but 2 lower
    // leaves a free row at the top and at the bottom.
    const struct {
        const char* name;
        QSize size;
        bool covers;
    } cases[] = {
        {"exactly the window", screenSize, true},         {"larger both ways", screenSize + QSize(3, 5), true},
        {"wider only", screenSize + QSize(3, -2), false}, {"taller only", screenSize + QSize(-1, 5), false},
        {"smaller", screenSize - QSize(10, 10), false},
    };
    int folder = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case, so that its picture is the only one the Path finds.
        const std::string name = "F" + std::to_string(folder++);
        // The colour of a pixel tells its position modulo 256, so a picture drawn even one pixel
        // off gives a wrong colour at the corners read below.
        picture(name + "/p.bmp", c.size.width(), c.size.height(),
                [](int x, int y) -> QRgb { return qRgb(x & 0xFF, y & 0xFF, 0x40); });
        std::filesystem::remove(settingsPath());
        setting("BackGround", "8421504"); // grey
        setting("Path", "C:\\" + name);
        auto& saver = showSaver();
        PaintWatcher watcher{&saver, component<platform::PictureControl>(saver, "Image")};
        tick(); // the one picture again
        QTest::qWait(100);
        EXPECT_EQ(watcher.painted(component<platform::PictureControl>(saver, "Image")),
                  QRegion(centred(c.size, screenSize) & component<platform::PictureControl>(saver, "Image")->rect()));
        // With this attribute Qt takes the widget to fill all its pixels and doesn't paint the
        // parent beneath it. Set for a smaller picture, it would leave the border unfilled.
        EXPECT_EQ(component<platform::PictureControl>(saver, "Image")->testAttribute(Qt::WA_OpaquePaintEvent),
                  c.covers);
        EXPECT_EQ(watcher.paints(&saver), !c.covers) << "the window's colour is filled only where it may show";

        const QImage shown = screen();
        const QPoint origin = centred(c.size, screenSize).topLeft();
        // Two opposite corners are enough to see the origin and the size. With a picture 3 wider
        // and 5 taller the origin is (-1, -2), so the screen's (0, 0) shows the picture's pixel
        // (1, 2). With one 10 smaller the origin is (5, 5), and (-5, -5) lies outside it: grey is
        // expected.
        for (const QPoint at : {QPoint(0, 0), QPoint(screenSize.width() - 1, screenSize.height() - 1)}) {
            const QPoint inPicture = at - origin;
            const QRgb expected = QRect(QPoint(), c.size).contains(inPicture)
                                      ? qRgb(inPicture.x() & 0xFF, inPicture.y() & 0xFF, 0x40)
                                      : qRgb(0x80, 0x80, 0x80);
            EXPECT_EQ(shown.pixel(at), expected) << at.x() << "," << at.y();
        }
    }
}

} // namespace
