/*
 * Runs the real saver full screen on a 640 x 480 display and checks its picture, colour, clock and
 * the input that ends it. The fixture writes two small pictures and the settings, starts the saver
 * and returns once the first picture is up, so a test begins from a known screen. Input goes in
 * through xdotool, and the process's exit code tells whether it ended the show. The two-screen
 * test builds its own run, since it needs a second display area.
 */
#include "tests/e2e/harness/ScreenColours.h"
#include "tests/e2e/harness/SaverRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace std::chrono_literals;

namespace {

using namespace e2e::colours;
constexpr int centreX = 320;
constexpr int centreY = 240;

// a.bmp (green) and b.bmp (blue), 100 x 80, on red, one second each.
class SaverEndToEnd : public ::testing::Test {
protected:
    // Returns nothing because ASSERT_TRUE needs a void function. A delay of 100 seconds holds the
    // first picture still for tests that look at something else.
    void startSaver(const std::string& time = "0", const std::string& delay = "1")
    {
        run.picture("PICS/a.bmp", 100, 80, green);
        run.picture("PICS/b.bmp", 100, 80, blue);
        run.settings({"BackGround=255", "Delay=" + delay, "Path=c:\\pics", "Time=" + time});
        run.start({"/s"});
        ASSERT_TRUE(run.waitForPixel(centreX, centreY, green)) << "the first picture did not come up";
    }

    // Waits up to the given time. While the saver still runs, code becomes -1, which cannot be
    // taken for the clean end, 0.
    bool ended(std::chrono::milliseconds within, int& code)
    {
        const auto exit = run.process().waitForExit(within);
        code = exit.value_or(-1);
        return exit.has_value();
    }

    e2e::SaverRun run;
};

TEST_F(SaverEndToEnd, ShowsThePictureCentredOnTheColourAndTheNextOneAPeriodLater)
{
    startSaver();
    auto& x = run.x();
    // 100 x 80 centred on 640 x 480: columns 270 to 369, rows 200 to 279.
    EXPECT_EQ(x.pixel(270, 200), green);
    EXPECT_EQ(x.pixel(369, 279), green);
    // One pixel outside the picture on the left, then on the right and above: a shift by a single
    // pixel fails here.
    EXPECT_EQ(x.pixel(269, 200), red);
    EXPECT_EQ(x.pixel(370, 279), red);
    EXPECT_EQ(x.pixel(270, 199), red);
    EXPECT_EQ(x.pixel(630, 470), red);
    EXPECT_TRUE(run.waitForPixel(centreX, centreY, blue, 5s)) << "the second picture did not follow";
    EXPECT_TRUE(run.waitForPixel(centreX, centreY, green, 5s)) << "the show did not wrap to the first";
}

TEST_F(SaverEndToEnd, AKeyEndsItButABareTabDoesNot)
{
    startSaver();
    int code = -1;
    run.x().xdotool({"key", "Tab"});
    EXPECT_FALSE(ended(1500ms, code)) << "a bare Tab ended the saver";
    // Also shows that keys do reach the saver, without which the bare Tab would prove nothing.
    run.x().xdotool({"key", "a"});
    ASSERT_TRUE(ended(10s, code)) << "a key did not end the saver";
    EXPECT_EQ(code, 0);
}

TEST_F(SaverEndToEnd, TheFourthPointerMovementEndsIt)
{
    // Placed before the start, so that this jump is not counted among the movements.
    run.x().xdotool({"mousemove", "600", "20"});
    startSaver();
    int code = -1;
    // Goes to (560, 370), (520, 340) and (480, 310). The wait after each keeps them apart as
    // separate movements.
    for (const int step : {1, 2, 3}) {
        run.x().xdotool({"mousemove", std::to_string(600 - 40 * step), std::to_string(400 - 30 * step)});
        EXPECT_FALSE(ended(700ms, code)) << "movement " << step << " ended the saver";
    }
    run.x().xdotool({"mousemove", "300", "300"});
    ASSERT_TRUE(ended(10s, code)) << "the fourth movement did not end the saver";
    EXPECT_EQ(code, 0);
}

TEST_F(SaverEndToEnd, TheClockShowsWhiteOverBlackOnlyWhenSwitchedOn)
{
    // True once a single pixel of the colour is found in columns 5 to 149, rows 37 to 57. The
    // picture begins at column 270, so it cannot supply one.
    const auto clockArea = [this](std::uint32_t colour) {
        for (int y = 37; y < 58; ++y)
            for (int x = 5; x < 150; ++x)
                if (run.x().pixel(x, y) == colour)
                    return true;
        return false;
    };
    startSaver("1", "100");
    EXPECT_TRUE(run.x().waitFor([&] { return clockArea(0xFFFFFF) && clockArea(0x000000); }, 5s))
        << "no clock text in its place";
}

TEST_F(SaverEndToEnd, WithTheClockOffItsPlaceKeepsTheColour)
{
    startSaver("0", "100");
    // Leaves time for a clock that should not be there to appear before the pixels are read.
    std::this_thread::sleep_for(1500ms);
    for (int y = 37; y < 58; y += 2)
        for (int x = 5; x < 150; x += 2)
            ASSERT_EQ(run.x().pixel(x, y), red) << x << "," << y;
}

TEST(SaverOnTwoScreens, TheSecondScreenShowsTheColourAndItsInputEndsTheSaver)
{
    e2e::SaverRun run({{640, 480}, {320, 240}});
    run.picture("PICS/a.bmp", 100, 80, green);
    run.settings({"BackGround=255", "Delay=100", "Path=c:\\pics", "Time=0"});
    run.x().xdotool({"mousemove", "--screen", "1", "10", "10"});
    run.start({"/s"});
    ASSERT_TRUE(run.waitForPixel(centreX, centreY, green)) << "the picture did not come up on the first screen";
    // The last argument of pixel picks the screen. Its centre, (160, 120), must be red too: the
    // picture belongs to the first screen only.
    EXPECT_TRUE(
        run.x().waitFor([&] { return run.x().pixel(160, 120, 1) == red && run.x().pixel(0, 0, 1) == red; }, 10s))
        << "the second screen is not covered in the colour";
    for (const int step : {1, 2, 3}) {
        run.x().xdotool({"mousemove", "--screen", "1", std::to_string(10 + 50 * step), std::to_string(10 + 40 * step)});
        EXPECT_FALSE(run.process().waitForExit(700ms)) << "movement " << step << " ended the saver";
    }
    run.x().xdotool({"mousemove", "--screen", "1", "300", "200"});
    const auto code = run.process().waitForExit(10s);
    ASSERT_TRUE(code) << "the fourth movement over the second screen did not end the saver";
    EXPECT_EQ(*code, 0);
}

} // namespace
