#include "tests/e2e/harness/ScreenColours.h"
#include "tests/e2e/harness/Monitors.h"
#include "tests/e2e/harness/SaverRun.h"
#include "tests/e2e/harness/Process.h"
#include "tests/e2e/harness/RaisingWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <string>

using namespace std::chrono_literals;

namespace {

using namespace e2e::colours;
const std::set<std::uint32_t> pictureColours{green, blue, white};

// The colour of a 100 x 80 picture centred on the 640 x 480 monitor whose left edge is at left, or red when no
// picture lies exactly there (or the monitor shows anything else).
std::uint32_t pictureOn(const e2e::XServer& x, int left)
{
    // One read of the whole monitor, so that no tick comes between its pixels.
    const auto shown = x.pixels(left, 0, 640, 480);
    const auto at = [&shown](int column, int row) { return shown[static_cast<std::size_t>(row * 640 + column)]; };
    const std::uint32_t centre = at(320, 240);
    if (!pictureColours.contains(centre) || at(270, 200) != centre || at(369, 279) != centre)
        return red;
    if (at(269, 200) != red || at(370, 279) != red || at(270, 199) != red || at(635, 475) != red)
        return red;
    return centre;
}

// Two 640 x 480 monitors of one X screen, three pictures of one colour each, EveryMonitor on.
class EveryMonitorEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        e2e::splitIntoMonitors(run.x(), {{640, 480}, {640, 480}});
        run.picture("PICS/a.bmp", 100, 80, green);
        run.picture("PICS/b.bmp", 100, 80, blue);
        run.picture("PICS/c.bmp", 100, 80, white);
    }

    e2e::SaverRun run{{{1280, 480}}};
};

TEST_F(EveryMonitorEndToEnd, EachMonitorShowsAPictureOfItsOwnCentredAndTheyMoveOnTogether)
{
    run.settings({"BackGround=255", "Delay=1", "Path=c:\\pics", "Time=1", "EveryMonitor=1"});
    run.start({"/s"});
    auto& x = run.x();
    std::uint32_t first = red;
    std::uint32_t second = red;
    const auto distinctPictures = [&] {
        first = pictureOn(x, 0);
        second = pictureOn(x, 640);
        return first != red && second != red && first != second;
    };
    ASSERT_TRUE(x.waitFor(distinctPictures, 30s))
        << "not two different pictures: " << std::hex << first << ", " << second;
    // The credit and the clock stay on the first monitor.
    const auto secondCorner = x.pixels(645, 5, 150, 55);
    EXPECT_EQ(std::set<std::uint32_t>(secondCorner.begin(), secondCorner.end()), std::set<std::uint32_t>{red})
        << "the second monitor's corner holds more than the colour";
    const auto firstCorner = x.pixels(5, 5, 150, 55);
    EXPECT_TRUE(std::set<std::uint32_t>(firstCorner.begin(), firstCorner.end()).contains(white))
        << "no credit on the first monitor";

    // Both go on with the show, each still showing a picture of its own.
    const std::uint32_t secondBefore = second;
    EXPECT_TRUE(x.waitFor([&] { return distinctPictures() && second != secondBefore; }, 20s))
        << "the second monitor kept its picture";
}

TEST_F(EveryMonitorEndToEnd, InputOverTheSecondMonitorEndsTheSaver)
{
    run.settings({"BackGround=255", "Delay=100", "Path=c:\\pics", "Time=0", "EveryMonitor=1"});
    run.x().xdotool({"mousemove", "700", "10"});
    run.start({"/s"});
    auto& x = run.x();
    ASSERT_TRUE(x.waitFor([&] { return pictureOn(x, 0) == green && pictureOn(x, 640) == blue; }, 30s))
        << "the first two pictures are not on the two monitors in turn";
    for (const int step : {1, 2, 3}) {
        x.xdotool({"mousemove", std::to_string(700 + 50 * step), std::to_string(10 + 40 * step)});
        EXPECT_FALSE(run.process().waitForExit(700ms)) << "movement " << step << " ended the saver";
    }
    // Over the picture itself.
    x.xdotool({"mousemove", "960", "240"});
    const auto code = run.process().waitForExit(10s);
    ASSERT_TRUE(code) << "the fourth movement over the second monitor did not end the saver";
    EXPECT_EQ(*code, 0);
}

TEST_F(EveryMonitorEndToEnd, AKeyEndsTheSaver)
{
    run.settings({"BackGround=255", "Delay=100", "Path=c:\\pics", "Time=0", "EveryMonitor=1"});
    run.x().xdotool({"mousemove", "960", "240"});
    run.start({"/s"});
    auto& x = run.x();
    ASSERT_TRUE(x.waitFor([&] { return pictureOn(x, 640) == blue; }, 30s)) << "no picture on the second monitor";
    x.xdotool({"key", "space"});
    const auto code = run.process().waitForExit(10s);
    ASSERT_TRUE(code) << "a key with the pointer over the second monitor did not end the saver";
    EXPECT_EQ(*code, 0);
}

// A picture that fails on the second monitor has its box, as on the first; the show goes on beneath it.
TEST_F(EveryMonitorEndToEnd, APictureThatFailsOnTheSecondMonitorHasItsBox)
{
    std::filesystem::resize_file(run.driveC() / "PICS" / "b.bmp", 200);
    run.settings({"BackGround=255", "Delay=1", "Path=c:\\pics", "Time=0", "EveryMonitor=1"});
    // The box comes up on the pointer's monitor.
    run.x().xdotool({"mousemove", "10", "10"});
    run.start({"/s"});
    auto& x = run.x();
    // The error box, in the middle of the first monitor, shows its own light face there.
    const auto boxShown = [&x] {
        int face = 0;
        for (const int dx : {-60, -30, 30, 60}) {
            const std::uint32_t colour = x.pixel(320 + dx, 235);
            face += (colour >> 16) >= 0xC8 && ((colour >> 8) & 0xFF) >= 0xC8 && (colour & 0xFF) >= 0xC8;
        }
        return face >= 3;
    };
    ASSERT_TRUE(x.waitFor(boxShown, 20s)) << "b.bmp's box is not to be seen";
    const auto secondShows = [&](std::uint32_t colour) {
        return x.waitFor([&] { return pictureOn(x, 640) == colour; }, 10s);
    };
    EXPECT_TRUE(secondShows(green) && secondShows(white)) << "the second monitor's show stopped behind the box";
    EXPECT_TRUE(boxShown()) << "the box went";
}

// Qt's xcb platform follows RandR monitors made and removed while it runs.
TEST_F(EveryMonitorEndToEnd, AMonitorRemovedLeavesTheOthersAndOneMadeWhileItRunsGetsAPicture)
{
    run.settings({"BackGround=255", "Delay=100", "Path=c:\\pics", "Time=0", "EveryMonitor=1"});
    run.start({"/s"});
    auto& x = run.x();
    ASSERT_TRUE(x.waitFor([&] { return pictureOn(x, 0) == green && pictureOn(x, 640) == blue; }, 30s))
        << "the first two pictures are not on the two monitors in turn";
    const std::map<std::string, std::string> display{{"DISPLAY", x.display()}};
    ASSERT_EQ(e2e::run({"xrandr", "--delmonitor", "monitor1"}, display), 0);
    EXPECT_TRUE(x.waitFor([&] { return x.pixel(960, 240) != blue; }, 20s)) << "the removed monitor's picture stayed";
    EXPECT_EQ(pictureOn(x, 0), green);

    ASSERT_EQ(e2e::run({"xrandr", "--setmonitor", "monitor2", "640/300x480/200+640+0", "none"}, display), 0);
    EXPECT_TRUE(x.waitFor([&] { return pictureOn(x, 640) == white; }, 20s))
        << "the monitor made while it runs has not the next picture";
    EXPECT_EQ(pictureOn(x, 0), green);

    // Its cover is kept on top as the others are: a window that raises itself over its picture goes under.
    constexpr std::uint32_t raisingColour = 0x0000FF;
    e2e::RaisingWindow other(x.display(), 900, 190, 120, 100, raisingColour, 200ms);
    x.waitFor([&] { return x.pixel(960, 240) == raisingColour; }, 3s);
    other.stop();
    EXPECT_TRUE(x.waitFor([&] { return pictureOn(x, 640) == white; }, 10s))
        << "the raising window stays above the new monitor's picture";
    EXPECT_FALSE(run.process().waitForExit(0ms)) << "the saver ended";
}

} // namespace
