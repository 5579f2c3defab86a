// A picture control's fade, its clock driven by the test: the blend at a
// known progress, its frame timer, a swap during a fade, what each frame repaints.
#include "platform/widgets/Application.h"
#include "platform/widgets/PictureControl.h"
#include "tests/support/Bitmaps.h"
#include "tests/support/TempFolder.h"

#include <QPaintEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr QRgb red = 0xFFFF0000;
constexpr QRgb green = 0xFF00C000;
constexpr QRgb blue = 0xFF0000C0;
const QPoint centre(200, 150);

// Paint events the control is sent, by region.
class PaintRecorder : public QObject {
public:
    std::vector<QRegion> regions;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            regions.push_back(static_cast<QPaintEvent*>(event)->region());
        return false;
    }
};

// A 400 x 300 window in red with a control covering it; pictures of 100 x 80
// (blue, green) and 300 x 20 (white).
class PictureFade : public ::testing::Test {
protected:
    PictureFade()
    {
        folder.write("blue.bmp", testing_support::solidBmp(100, 80, 0x0000C0));
        folder.write("green.bmp", testing_support::solidBmp(100, 80, 0x00C000));
        folder.write("wide.bmp", testing_support::solidBmp(300, 20, 0xFFFFFF));
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, QColor::fromRgb(red));
        window.setPalette(palette);
        window.setAutoFillBackground(true);
        window.resize(400, 300);
        control.resize(400, 300);
        control.setViewport({400, 300});
        control.fade().setClock([this] { return now; });
        window.show();
    }

    void show(const char* name)
    {
        QSignalSpy loaded(&control, &platform::PictureControl::pictureLoaded);
        control.loadFromFile(std::string("C:\\") + name, folder.path() / name);
        ASSERT_TRUE(loaded.wait(30000)) << name;
    }

    QRgb shown(QPoint at = centre) { return window.grab().toImage().pixel(at); }

    // Past the fade's end, and its last frame handled.
    void finishFade()
    {
        now += control.fade().duration();
        EXPECT_TRUE(QTest::qWaitFor([this] { return !control.fade().ticking(); }, 10000));
        // Its last frame's paint too.
        QCoreApplication::processEvents();
    }

    const testing_support::TempDataRoot dataRoot;
    platform::Application application{"widgets_picture_fade_test"};
    const testing_support::TempFolder folder;
    std::chrono::milliseconds now{100000};
    QWidget window;
    platform::PictureControl control{&window};
};

// Each channel of a colour between a and b at the given share of b, to within one step.
bool blendOf(QRgb colour, QRgb a, QRgb b, double share)
{
    const auto near = [share](int got, int from, int to) {
        return std::abs(got - (from + (to - from) * share)) <= 2.0;
    };
    return near(qRed(colour), qRed(a), qRed(b)) && near(qGreen(colour), qGreen(a), qGreen(b)) &&
           near(qBlue(colour), qBlue(a), qBlue(b));
}

TEST_F(PictureFade, ThePictureBlendsInByTheClockOverTheColourThenOverTheLastPicture)
{
    control.setFade(1000);
    show("blue.bmp");
    const struct {
        std::chrono::milliseconds at;
        double share;
    } steps[] = {{0ms, 0.0}, {250ms, 0.25}, {500ms, 0.5}, {900ms, 0.9}};
    const auto start = now;
    for (const auto& step : steps) {
        now = start + step.at;
        EXPECT_TRUE(blendOf(shown(), red, blue, step.share)) << step.at.count() << " ms: " << std::hex << shown();
        EXPECT_EQ(shown({5, 5}), red) << "beside the picture, at " << step.at.count() << " ms";
    }
    finishFade();
    EXPECT_EQ(shown(), blue);

    show("green.bmp");
    now += 500ms;
    EXPECT_TRUE(blendOf(shown(), blue, green, 0.5)) << std::hex << shown();
    // A clock far past the end (a late frame) shows the end, not a step further.
    now += 10s;
    EXPECT_EQ(shown(), green);
}

TEST_F(PictureFade, TheFrameTimerRunsOnlyWhileAFadeRuns)
{
    EXPECT_FALSE(control.fade().ticking()) << "before any picture";
    show("blue.bmp");
    EXPECT_FALSE(control.fade().ticking()) << "without a fade";
    EXPECT_EQ(shown(), blue) << "without a fade the picture cuts in";

    control.setFade(1000);
    show("green.bmp");
    EXPECT_TRUE(control.fade().ticking());
    finishFade();
    EXPECT_FALSE(control.fade().running());
    EXPECT_EQ(shown(), green);
}

TEST_F(PictureFade, ASwapDuringAFadeStartsTheNextFadeFromTheBlendShown)
{
    control.setFade(1000);
    show("blue.bmp");
    finishFade();
    show("green.bmp");
    now += 500ms;
    const QRgb blend = shown();
    ASSERT_TRUE(blendOf(blend, blue, green, 0.5)) << std::hex << blend;

    show("wide.bmp");
    EXPECT_EQ(shown(), blend) << "the new fade did not start from the blend on the screen";
    now += 500ms;
    EXPECT_TRUE(blendOf(shown(), blend, 0xFFFFFFFF, 0.5)) << std::hex << shown();
    // Where the narrow pictures lay, beside the wide one, it fades to the colour.
    EXPECT_TRUE(blendOf(shown({200, 185}), blend, red, 0.5)) << std::hex << shown({200, 185});
    EXPECT_EQ(shown({60, 115}), red) << "where no picture lay or lies, the colour is kept exactly";
    finishFade();
    EXPECT_EQ(shown({200, 185}), red);
    EXPECT_EQ(shown(), 0xFFFFFFFF);
}

TEST_F(PictureFade, EachFrameRepaintsWhereTheOldOrTheNewPictureLiesAndNoMore)
{
    control.setFade(1000);
    show("blue.bmp");
    finishFade();
    PaintRecorder recorder;
    control.installEventFilter(&recorder);
    show("wide.bmp");
    now += 300ms;
    // The frames come from the timer: wait for a few of them.
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.regions.size() >= 3; }, 10000));
    finishFade();
    control.removeEventFilter(&recorder);
    // 100 x 80 at (150, 110) and 300 x 20 at (50, 140).
    const QRegion pictures = QRegion(150, 110, 100, 80) | QRegion(50, 140, 300, 20);
    for (const QRegion& region : recorder.regions)
        EXPECT_EQ(region.boundingRect(), pictures.boundingRect());
}

} // namespace
