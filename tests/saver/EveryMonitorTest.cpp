/*
 * Runs the saver on two offscreen screens and checks what the second one shows. The form's Image
 * control serves the first screen; a separate ScreenCover window lies over the second and holds a
 * picture control of its own only when the EveryMonitor setting is on. Both controls are fed from
 * one slideshow, so a tick takes one picture for each. Settings must be written before showSaver,
 * and after the show and each tick the tests wait for both loads before they look at names, sizes
 * or captions.
 */
#include "platform/host/ScreenCover.h"
#include "platform/widgets/PictureCaption.h"
#include "tests/saver/SaverFixture.h"
#include "tests/support/Components.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <vector>

namespace {

using testing_support::component;

// The offscreen platform of this program has two screens: 640 x 480 and, right of it, 320 x 240.
class EveryMonitor : public SaverFixture {
protected:
    // The pictures are larger than both screens and have the same 4:3 shape, so fitting brings 800
    // x 600 to exactly 640 x 480 on the first and 320 x 240 on the second.
    EveryMonitor()
    {
        for (const char* name : {"PICS/a.bmp", "PICS/b.bmp", "PICS/c.bmp", "PICS/d.bmp"})
            picture(name, 800, 600, 0xFF00C000);
        setting("Path", "c:\\pics");
    }

    // Looked up anew at each call among the visible top-level windows; null when no cover is up.
    static ScreenCover* cover()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<ScreenCover*>(widget); found && found->isVisible())
                return found;
        return nullptr;
    }
    platform::PictureControl* image() { return component<platform::PictureControl>(*form, "Image"); }
    // Null both without a cover and with a cover that only shows the colour, so tests that need
    // the control assert it first.
    static platform::PictureControl* coverImage()
    {
        return cover() ? cover()->findChild<platform::PictureControl*>() : nullptr;
    }

    // Until neither monitor's picture is loading.
    void waitForBoth()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // A second monitor without pictures counts as idle, so the wait also works with one
        // control.
        const auto busy = [this] { return image()->loading() || (coverImage() && coverImage()->loading()); };
        while (busy() && std::chrono::steady_clock::now() < deadline)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_FALSE(busy()) << "a picture's load did not end";
    }
};

TEST_F(EveryMonitor, EachMonitorShowsItsOwnPicturesFittedToItsOwnSizeEachRoundOnce)
{
    setting("EveryMonitor", "1");
    setting("Fit", "1");
    setting("Shuffle", "1");
    showSaver();
    ASSERT_EQ(QGuiApplication::screens().size(), 2) << "the offscreen platform has not its two screens";
    ASSERT_NE(coverImage(), nullptr) << "the second monitor has no pictures of its own";
    // The geometry is relative to the control's parent, so the corner is 0, 0 although the screen
    // itself lies right of the first one.
    EXPECT_EQ(coverImage()->geometry(), QRect(0, 0, 320, 240));
    waitForBoth();

    std::vector<std::string> shown;
    for (int round = 0; round < 6; ++round) {
        ASSERT_TRUE(image()->hasPicture() && coverImage()->hasPicture());
        EXPECT_EQ(image()->picture().size, QSize(640, 480));
        EXPECT_EQ(coverImage()->picture().size, QSize(320, 240));
        EXPECT_NE(image()->fileName(), coverImage()->fileName()) << "both monitors show one picture";
        // The second monitor's name is pushed last, so shown.back() is what it showed before this
        // tick.
        if (!shown.empty())
            EXPECT_NE(coverImage()->fileName(), shown.back()) << "the second monitor shows its picture again";
        shown.push_back(image()->fileName());
        shown.push_back(coverImage()->fileName());
        // The timer's signal is raised by hand, so no real delay has to pass between the rounds.
        emit component<platform::Timer>(*form, "Timer")->tick();
        waitForBoth();
    }
    // Shuffled rounds of the four pictures, each once, through both monitors.
    for (std::size_t start = 0; start < shown.size(); start += 4) {
        // Six rounds of two names make twelve, so the slices start at 0, 4 and 8 and the last one
        // ends exactly at the end of the list.
        const std::set<std::string> round(shown.begin() + static_cast<std::ptrdiff_t>(start),
                                          shown.begin() + static_cast<std::ptrdiff_t>(start + 4));
        EXPECT_EQ(round.size(), 4u) << "the round from take " << start << " repeats a picture";
    }
}

// Each monitor's pictures come with the same effects as the first one's: filled to its own size, fading in,
// named in its own corner.
TEST_F(EveryMonitor, EachMonitorFillsFadesAndNamesItsOwnPictures)
{
    // A shape unlike the screens' makes filling differ from fitting: 1600 x 600 becomes 1280 x 480
    // on the first screen and 640 x 240 on the second, with the height exact and the width cut.
    picture("PICS/wide.bmp", 1600, 600, 0xFF0000C0);
    setting("Mask", "*.bmp");
    setting("EveryMonitor", "1");
    setting("Fill", "1");
    setting("Fade", "700");
    setting("Caption", "1");
    showSaver();
    ASSERT_NE(coverImage(), nullptr) << "the second monitor has no pictures of its own";
    waitForBoth();
    for (platform::PictureControl* control : {image(), coverImage()}) {
        ASSERT_TRUE(control->hasPicture());
        EXPECT_EQ(control->fade().duration(), std::chrono::milliseconds(700));
        const auto* caption = control->findChild<platform::PictureCaption*>();
        ASSERT_NE(caption, nullptr) << "a monitor's picture has no caption";
        const std::string& name = control->fileName();
        // The caption is the part after the last backslash. Without one, rfind gives npos, and
        // npos + 1 wraps to 0, which would keep the whole name.
        EXPECT_EQ(caption->text().toStdString(), name.substr(name.rfind('\\') + 1));
        EXPECT_EQ(control->findChildren<platform::PictureCaption*>().size(), 1);
    }
    // Filled: each picture covers its own monitor whole.
    for (int take = 0; take < 5; ++take) {
        // Five pictures taken two at a time bring each of them to each monitor once in five takes,
        // so both get the wide one.
        for (platform::PictureControl* control : {image(), coverImage()}) {
            const QSize size = control->picture().size;
            // Both sides must reach the control's and at least one must match it exactly; a
            // picture scaled up further than needed would fail.
            EXPECT_TRUE(size.width() >= control->width() && size.height() >= control->height() &&
                        (size.width() == control->width() || size.height() == control->height()))
                << control->fileName() << " is " << size.width() << " x " << size.height() << " on " << control->width()
                << " x " << control->height();
        }
        tick();
        waitForBoth();
    }
}

TEST_F(EveryMonitor, WithoutTheKeyTheSecondMonitorKeepsTheColour)
{
    setting("BackGround", "255");
    showSaver();
    ASSERT_NE(cover(), nullptr) << "the second monitor is not covered";
    EXPECT_EQ(coverImage(), nullptr);
    const QImage shown = cover()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.size(), QSize(320, 240));
    // The setting keeps red in its lowest byte, so 255 is pure red, while QRgb has red in bits 16
    // to 23: 0xFFFF0000.
    EXPECT_EQ(shown.pixel(160, 120), 0xFFFF0000u);
    EXPECT_EQ(shown.pixel(0, 0), 0xFFFF0000u);
    // The index names the entry to be taken next: one take from four entries leaves 1, and a take
    // for the second monitor would have left 2.
    EXPECT_EQ(form->slideshow().pictureIndex(), 1) << "the tick took more than the first monitor's picture";
}

} // namespace
