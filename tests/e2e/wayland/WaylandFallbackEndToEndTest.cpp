#include "tests/e2e/harness/ScreenColours.h"
#include "tests/e2e/harness/CageSession.h"
#include "tests/e2e/harness/FirstPictureWatch.h"
#include "tests/e2e/harness/OutputPictures.h"
#include "tests/e2e/harness/SaverHome.h"
#include "tests/e2e/harness/SwaySession.h"
#include "tests/e2e/harness/WestonSession.h"

#include <gtest/gtest.h>

#include <QRect>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <csignal>
#include <functional>
#include <string>
#include <vector>
#include <cstdint>

using namespace std::chrono_literals;

namespace {

using namespace e2e::colours;

// Where the compositor offers no layer shell (GNOME's case), the saver is a
// full-screen window of its own on the output: the picture centred on the
// colour that reaches the output's corners, and a stop signal ends it with 0.
TEST(WaylandFallback, WithoutALayerShellTheSaverIsAFullScreenWindowAndEndsByTheSignal)
{
    e2e::CageSession cage;
    e2e::SaverHome home;
    home.picture("PICS/a.bmp", 100, 80, green);
    home.settings({"BackGround=255", "Delay=120", "Path=c:\\pics", "Time=0"});
    auto environment = home.environmentOver(cage.environment());
    environment["QT_QPA_PLATFORM"] = "";
    e2e::Process saver(SCREENSA_EXECUTABLE, {"/s"}, environment);

    const bool shown =
        e2e::SwaySession::waitFor([&] { return e2e::pictureCentred(cage.screenshot(), 100, 80, green, red); }, 20s);
    EXPECT_TRUE(shown) << "the picture did not come up centred on the whole output";
    saver.signal(SIGTERM);
    const auto code = saver.waitForExit(5s);
    ASSERT_TRUE(code) << "SIGTERM did not end the saver";
    EXPECT_EQ(*code, 0);
}

// Without a layer shell too, the output never shows the saver's colour before its first picture: under weston, a
// column read from the X server in one request, from the colour's place above a wide fitted picture into it.
TEST(WaylandFallback, UnderWestonTheColourNeverShowsBeforeTheFirstPicture)
{
    e2e::WestonSession weston;
    e2e::SaverHome home;
    home.picture("WIDE/a.bmp", 6000, 2000, green);
    home.settings({"BackGround=255", "Delay=120", "Path=c:\\wide", "Time=0", "Fit=1"});
    auto environment = home.environmentOver(weston.environment());
    environment["QT_QPA_PLATFORM"] = "";
    e2e::Process saver(SCREENSA_EXECUTABLE, {"/s"}, environment);
    const e2e::FirstPictureSeen seen = e2e::watchFirstPicture(
        [&] {
            const std::vector<std::uint32_t> column = weston.x().pixels(320, 60, 1, 181);
            return e2e::TwoPlaces{column.front(), column.back()};
        },
        red, green, 30s);
    ASSERT_TRUE(seen.picture) << "the first picture did not come up";
    EXPECT_FALSE(seen.bareColour) << "the colour showed before the first picture";
    saver.signal(SIGTERM);
    EXPECT_EQ(saver.waitForExit(5s), 0);
}

// The saver's whole screen under weston, read back from the X server that
// its output window lives in: the colour everywhere (above weston's panel
// too) but for the credit in the corner and the rectangle that
// differsFrom() finds, the box.
struct WestonScreen {
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const
    {
        return pixels.at(static_cast<std::size_t>(y * e2e::WestonSession::width + x));
    }
    // Whether the colour covers all but the credit and the rectangle.
    bool coveredBut(const QRect& rectangle) const
    {
        for (int y = 0; y < e2e::WestonSession::height; ++y) {
            for (int x = 0; x < e2e::WestonSession::width; ++x) {
                const bool credit = x < creditWidth && y < creditHeight;
                if (!credit && !rectangle.contains(x, y) && at(x, y) != red)
                    return false;
            }
        }
        return true;
    }
    // The bounding rectangle of what is not the colour, the credit left out.
    QRect differsFrom() const
    {
        QRect found;
        for (int y = 0; y < e2e::WestonSession::height; ++y) {
            for (int x = 0; x < e2e::WestonSession::width; ++x) {
                if (!(x < creditWidth && y < creditHeight) && at(x, y) != red)
                    found |= QRect(x, y, 1, 1);
            }
        }
        return found;
    }
    static constexpr int creditWidth = 120;
    static constexpr int creditHeight = 30;
};

WestonScreen westonScreen(e2e::WestonSession& weston)
{
    return {weston.x().pixels(0, 0, e2e::WestonSession::width, e2e::WestonSession::height)};
}

// Under weston, which has no layer shell, a box over the saver (a picture
// that is not valid) stands centred over it, and the saver still covers
// the whole output, weston's panel too; the box answers Return and a click
// on its button, and the saver goes on under it.
TEST(WaylandFallback, UnderWestonABoxStandsCentredOverTheSaverThatStillCoversTheScreen)
{
    struct Answer {
        const char* how;
        std::function<void(e2e::XServer&, const QRect& box)> give;
    };
    const std::vector<Answer> answers{
        {"Return",
         [](e2e::XServer& x, const QRect&) {
             x.xdotool({"key", "Return"});
         }},
        // The button "OK" sits in the box's lower right corner.
        {"a click on OK",
         [](e2e::XServer& x, const QRect& box) {
             x.xdotool({"mousemove", std::to_string(box.right() - 50), std::to_string(box.bottom() - 23)});
             x.xdotool({"click", "1"});
         }},
    };
    for (const Answer& answer : answers) {
        e2e::WestonSession weston;
        e2e::SaverHome home;
        home.file("PICS/bad.bmp", "BM, but no bitmap");
        home.settings({"BackGround=255", "Delay=120", "Path=c:\\pics", "Time=0"});
        auto environment = home.environmentOver(weston.environment());
        environment["QT_QPA_PLATFORM"] = "";
        e2e::Process saver(SCREENSA_EXECUTABLE, {"/s"}, environment);

        const auto boxCentred = [](const WestonScreen& screen) {
            const QRect box = screen.differsFrom();
            // A box's size: more than its text, far less than the screen.
            return box.width() > 100 && box.width() < 400 && box.height() > 50 && box.height() < 200 &&
                   std::abs(box.center().x() - e2e::WestonSession::width / 2) <= 1 &&
                   std::abs(box.center().y() - e2e::WestonSession::height / 2) <= 1 && screen.coveredBut(box);
        };
        QRect box;
        const bool shown = e2e::SwaySession::waitFor(
            [&] {
                const WestonScreen screen = westonScreen(weston);
                box = screen.differsFrom();
                return boxCentred(screen);
            },
            20s);
        ASSERT_TRUE(shown) << "the box is not centred over a covered screen; what differs from the colour: " << box.x()
                           << ", " << box.y() << ", " << box.width() << " x " << box.height();

        // Keys go where the X pointer is: onto weston's output. weston moves
        // its own pointer by the X pointer's moves from where it entered:
        // entered at the corner, the two are at the same place.
        weston.x().xdotool({"mousemove", "700", "550"});
        weston.x().xdotool({"mousemove", "0", "0"});
        answer.give(weston.x(), box);
        const bool answered = e2e::SwaySession::waitFor([&] { return westonScreen(weston).coveredBut(QRect()); }, 20s);
        EXPECT_TRUE(answered) << answer.how << " did not close the box, or the saver did not cover the screen after it";
        ASSERT_TRUE(saver.running()) << "the saver ended with the box (" << answer.how << ")";
        saver.signal(SIGTERM);
        EXPECT_EQ(saver.waitForExit(5s), 0);
    }
}

} // namespace
