/*
 * Runs the saver under a real screen-saver daemon on a private X server and checks by screen
 * pixels that the picture appears, then by exit codes that the saver ends. Each test sets up the
 * display, settings and picture before the daemon starts, then activates and deactivates it.
 * Pixels and exit codes arrive late, so both are polled with a time limit.
 */
#include "tests/e2e/Monitors.h"
#include "tests/e2e/ScreenSaverDaemon.h"
#include "tests/e2e/XServer.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;

namespace {

constexpr std::uint32_t red = 0xFF0000; // BackGround=255 (0x00BBGGRR)
constexpr std::uint32_t green = 0x00C000;

// A daemon stops its saver and expects it gone at once: the screen is the
// user's again.
constexpr auto promptly = 1s;

bool pictureCentredOn(const e2e::XServer& x, int left, int width, int height)
{
    // 100 x 80 centred on a monitor of width x height whose left edge is at left.
    const int pictureLeft = left + (width - 100) / 2;
    const int pictureTop = (height - 80) / 2;
    // For left 640 on a 640 x 480 monitor the picture spans (910, 200) to (1009, 279): green at
    // those two corners, red one pixel beyond each side and near two of the monitor's corners.
    return x.pixel(pictureLeft, pictureTop) == green && x.pixel(pictureLeft + 99, pictureTop + 79) == green &&
           x.pixel(pictureLeft - 1, pictureTop) == red && x.pixel(pictureLeft + 100, pictureTop + 79) == red &&
           x.pixel(left + 2, 2) == red && x.pixel(left + width - 3, height - 3) == red;
}

std::vector<std::string> settings() { return {"BackGround=255", "Delay=100", "Path=c:\\pics", "Time=0"}; }

TEST(XScreenSaver, RunsTheSaverInItsWindowAndStopsItCleanly)
{
    e2e::XServer x({{640, 480}});
    e2e::ScreenSaverDaemon daemon(x, settings());
    daemon.picture("PICS/a.bmp", 100, 80, green);
    daemon.start();

    daemon.activate();
    ASSERT_TRUE(x.waitFor([&] { return pictureCentredOn(x, 0, 640, 480); }, 30s))
        << "the daemon's screen does not show the picture on the background colour";
    EXPECT_EQ(daemon.copiesStarted(), 1);

    daemon.deactivate();
    // A late exit fails here, yet the longer wait below still lets the exit code be checked; its
    // ASSERT keeps front() off an empty list.
    EXPECT_TRUE(x.waitFor([&] { return daemon.exitCodes().size() == 1; }, promptly))
        << "the saver was still running after the daemon stopped it";
    ASSERT_TRUE(x.waitFor([&] { return daemon.exitCodes().size() == 1; }, 10s));
    EXPECT_EQ(daemon.exitCodes().front(), 0);
}

TEST(XScreenSaver, RunsOneCopyPerMonitor)
{
    e2e::XServer x({{1280, 480}});
    // Both monitors lie on one X screen, so the second picture is looked for from x = 640.
    e2e::splitIntoMonitors(x, {{640, 480}, {640, 480}});
    e2e::ScreenSaverDaemon daemon(x, settings());
    daemon.picture("PICS/a.bmp", 100, 80, green);
    daemon.start();

    daemon.activate();
    EXPECT_TRUE(x.waitFor([&] { return pictureCentredOn(x, 0, 640, 480) && pictureCentredOn(x, 640, 640, 480); }, 30s))
        << "not every monitor shows the picture";
    EXPECT_EQ(daemon.copiesStarted(), 2);

    daemon.deactivate();
    ASSERT_TRUE(x.waitFor([&] { return daemon.exitCodes().size() == 2; }, 10s));
    EXPECT_EQ(daemon.exitCodes(), (std::vector<int>{0, 0}));
}

} // namespace
