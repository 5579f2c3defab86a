#include "tests/e2e/harness/ScreenColours.h"
#include "tests/e2e/harness/Monitors.h"
#include "tests/e2e/harness/ScreenSaverDaemon.h"
#include "tests/e2e/harness/XServer.h"

#include "app/ModuleIdentity.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;

namespace {

using namespace e2e::colours;

// A daemon stops its saver and expects it gone at once, counted from the
// moment the saver has the signal (the daemon's own pace is not the saver's).
constexpr double promptlySeconds = 1.0;

bool pictureCentredOn(const e2e::XServer& x, int left, int width, int height)
{
    // 100 x 80 centred on a monitor of width x height whose left edge is at left.
    const int pictureLeft = left + (width - 100) / 2;
    const int pictureTop = (height - 80) / 2;
    return x.pixel(pictureLeft, pictureTop) == green && x.pixel(pictureLeft + 99, pictureTop + 79) == green &&
           x.pixel(pictureLeft - 1, pictureTop) == red && x.pixel(pictureLeft + 100, pictureTop + 79) == red &&
           x.pixel(left + 2, 2) == red && x.pixel(left + width - 3, height - 3) == red;
}

std::vector<std::string> settings() { return {"BackGround=255", "Delay=100", "Path=c:\\pics", "Time=0"}; }

// The README's programs: entry names the saver with a quoted label, which the
// daemon's list shows instead of the command's name ("Screensa"): the daemon
// takes the label apart from what it runs.
TEST(XScreenSaver, TheReadmesEntryListsTheSaverUnderItsOwnName)
{
    const e2e::ProgramsEntry entry = e2e::ProgramsEntry::fromReadme();
    EXPECT_EQ(entry.label, saverName());
    EXPECT_EQ(entry.command, "screensa -root");

    e2e::XServer x({{640, 480}});
    e2e::ScreenSaverDaemon daemon(x, settings());
    daemon.picture("PICS/a.bmp", 100, 80, green);
    daemon.start();
    daemon.activate();
    ASSERT_TRUE(x.waitFor([&] { return pictureCentredOn(x, 0, 640, 480); }, 30s))
        << "the daemon does not run the saver from the README's entry";
    // The daemon's own windows carry its name.
    std::vector<std::string> saverCommands;
    for (const std::string& command : daemon.runningCommands()) {
        if (command != "xscreensaver")
            saverCommands.push_back(command);
    }
    ASSERT_EQ(saverCommands.size(), 1u);
    // The daemon writes options with two dashes ("screensa --root").
    EXPECT_TRUE(saverCommands.front().starts_with("screensa ")) << saverCommands.front();
    daemon.deactivate();
    ASSERT_TRUE(x.waitFor([&] { return daemon.ends().size() == 1; }, 10s));
}

TEST(XScreenSaver, RunsTheSaverInItsWindowAndStopsItPromptly)
{
    e2e::XServer x({{640, 480}});
    // Timed: without the leak scan at exit, which the other tests keep.
    e2e::ScreenSaverDaemon daemon(x, settings(), e2e::ScreenSaverDaemon::LeakCheck::Off);
    daemon.picture("PICS/a.bmp", 100, 80, green);
    daemon.start();

    daemon.activate();
    ASSERT_TRUE(x.waitFor([&] { return pictureCentredOn(x, 0, 640, 480); }, 30s))
        << "the daemon's screen does not show the picture on the background colour";
    EXPECT_EQ(daemon.copiesStarted(), 1);

    daemon.deactivate();
    ASSERT_TRUE(x.waitFor([&] { return daemon.ends().size() == 1; }, 10s)) << "the saver did not end";
    const e2e::SaverEnd end = daemon.ends().front();
    EXPECT_EQ(end.exitCode, 0);
    // The daemon may take the window away before its signal comes; then the
    // saver ends on that, and there is no time to measure.
    if (end.secondsAfterStop) {
        EXPECT_LT(*end.secondsAfterStop, promptlySeconds) << "the saver was still running after the daemon stopped it";
    }
}

TEST(XScreenSaver, RunsOneCopyPerMonitor)
{
    e2e::XServer x({{1280, 480}});
    e2e::splitIntoMonitors(x, {{640, 480}, {640, 480}});
    e2e::ScreenSaverDaemon daemon(x, settings());
    daemon.picture("PICS/a.bmp", 100, 80, green);
    daemon.start();

    daemon.activate();
    EXPECT_TRUE(x.waitFor([&] { return pictureCentredOn(x, 0, 640, 480) && pictureCentredOn(x, 640, 640, 480); }, 30s))
        << "not every monitor shows the picture";
    EXPECT_EQ(daemon.copiesStarted(), 2);

    daemon.deactivate();
    ASSERT_TRUE(x.waitFor([&] { return daemon.ends().size() == 2; }, 10s));
    for (const e2e::SaverEnd& end : daemon.ends())
        EXPECT_EQ(end.exitCode, 0);
}

} // namespace
