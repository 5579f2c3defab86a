/*
 * Runs the saver in a window it did not create, or on the root window, and judges it by pixels
 * read back from the X server and by its exit code. The fixture puts up a coloured host window and
 * writes the picture and settings, which must be in place before run.start(). Its tests wait for
 * the picture at computed coordinates and only then resize the window, send input, destroy the
 * window or send a signal. The other tests build their own run for the full-screen saver, refused
 * window ids and a broken picture.
 */
#include "tests/e2e/harness/ScreenColours.h"
#include "tests/e2e/harness/SaverRun.h"
#include "tests/e2e/harness/TestWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <string>

using namespace std::chrono_literals;

namespace {

using namespace e2e::colours;
constexpr std::uint32_t hostColour = 0x3050A0;

// A daemon's window at (100, 80), 300 x 200; the saver shows a 100 x 80
// picture on red in it.
class DaemonWindow : public ::testing::Test {
protected:
    static constexpr int hostX = 100;
    static constexpr int hostY = 80;

    DaemonWindow() : host(run.x().display(), hostX, hostY, 300, 200, hostColour)
    {
        run.picture("PICS/a.bmp", 100, 80, green);
        // BackGround holds its colour as 0x00BBGGRR, so 255 is the red that the pixel checks
        // expect around the picture.
        run.settings({"BackGround=255", "Delay=100", "Path=c:\\pics", "Time=0"});
    }

    // Whether the picture's corners, and no more, show it at (left, top) on the screen.
    bool pictureAt(int left, int top)
    {
        auto& x = run.x();
        // Two opposite corners must be green and the pixels just beyond them red, so a shifted or
        // scaled picture fails. At (200, 140) the last green pixel is (299, 219), and (300, 219)
        // must be red.
        return x.pixel(left, top) == green && x.pixel(left + 99, top + 79) == green && x.pixel(left - 1, top) == red &&
               x.pixel(left, top - 1) == red && x.pixel(left + 100, top + 79) == red &&
               x.pixel(left + 99, top + 80) == red;
    }

    bool anyPixelIn(int left, int top, int width, int height, std::uint32_t colour)
    {
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x)
                if (run.x().pixel(x, y) == colour)
                    return true;
        return false;
    }

    // An empty result means the saver was still running when the time was up, so comparing with 0
    // fails on a timeout as well as on another exit code.
    std::optional<int> endsWithin(std::chrono::milliseconds time) { return run.process().waitForExit(time); }

    // Must stay before host: members are built in this order, and host needs the display of run.
    // Host is also destroyed first, while run still exists.
    e2e::SaverRun run;
    e2e::TestWindow host;
};

TEST_F(DaemonWindow, DrawsCentredInTheWindowItIsGivenAndFollowsItsSize)
{
    // (420, 330) lies right of and below the window. It is read before the start, so the later
    // comparison holds whatever colour is there.
    const std::uint32_t outside = run.x().pixel(hostX + 320, hostY + 250);
    run.start({"--window-id", host.hexId()});
    // 100 x 80 centred in 300 x 200: from (100, 60) in the window.
    ASSERT_TRUE(run.x().waitFor([&] { return pictureAt(hostX + 100, hostY + 60); }, 20s))
        << "the picture is not centred in the window";
    EXPECT_EQ(run.x().pixel(hostX, hostY), red);
    EXPECT_EQ(run.x().pixel(hostX + 299, hostY + 199), red);
    EXPECT_EQ(run.x().pixel(hostX + 320, hostY + 250), outside) << "the saver drew outside its window";
    // The credit text stands at the window's top-left corner, white over its shadow.
    EXPECT_TRUE(anyPixelIn(hostX + 6, hostY + 6, 143, 21, white));
    EXPECT_TRUE(anyPixelIn(hostX + 6, hostY + 6, 143, 21, black));

    host.resize(400, 300);
    // (400 - 100) / 2 = 150 and (300 - 80) / 2 = 110.
    EXPECT_TRUE(run.x().waitFor([&] { return pictureAt(hostX + 150, hostY + 110); }, 20s))
        << "the picture did not follow the window's new size";
    // This corner lies outside the old 300 x 200 area, so red here shows that the gained part is
    // painted too.
    EXPECT_EQ(run.x().pixel(hostX + 399, hostY + 299), red);
}

TEST_F(DaemonWindow, LeavesThePointerToTheDaemonAndEndsWhenTheWindowGoes)
{
    run.start({"-window-id", std::to_string(host.id())});
    ASSERT_TRUE(run.x().waitFor([&] { return pictureAt(hostX + 100, hostY + 60); }, 20s));
    // Pointer movements over the window are the daemon's: they do not end the saver.
    for (int step = 0; step < 6; ++step)
        run.x().xdotool({"mousemove", std::to_string(hostX + 20 + 40 * step), std::to_string(hostY + 30 + 25 * step)});
    run.x().xdotool({"key", "a"});
    EXPECT_FALSE(endsWithin(1500ms)) << "input over the window ended the saver";

    host.destroy();
    EXPECT_EQ(endsWithin(10s), 0) << "the saver did not end cleanly when its window went away";
}

TEST_F(DaemonWindow, TakesTheDaemonsWindowFromTheEnvironmentInDecimalAndEndsOnSigterm)
{
    // The window in the variable wins over --root: the picture must be centred in the host, not on
    // the screen.
    run.start({"--root"}, {{"XSCREENSAVER_WINDOW", std::to_string(host.id())}});
    ASSERT_TRUE(run.x().waitFor([&] { return pictureAt(hostX + 100, hostY + 60); }, 20s));
    run.process().signal(SIGTERM);
    EXPECT_EQ(endsWithin(10s), 0);
}

TEST_F(DaemonWindow, RootAloneDrawsOnTheRootWindowUnderOtherWindows)
{
    // The host would cover part of the place where the root's picture is expected, x 270 to 369
    // and y 200 to 279.
    host.destroy();
    const e2e::TestWindow above(run.x().display(), 0, 400, 60, 60, hostColour);
    run.start({"-root"});
    // The picture is centred on the whole 640 x 480 screen, under the window.
    ASSERT_TRUE(run.x().waitFor([&] { return pictureAt(270, 200); }, 20s)) << "the picture is not centred on the root";
    EXPECT_EQ(run.x().pixel(630, 10), red);
    EXPECT_EQ(run.x().pixel(30, 430), hostColour) << "the saver covered a window above the root";
    run.process().signal(SIGTERM);
    EXPECT_EQ(endsWithin(10s), 0);
}

TEST(DaemonArguments, TheFullScreenSaverEndsCleanlyOnSigterm)
{
    e2e::SaverRun run;
    run.picture("PICS/a.bmp", 100, 80, green);
    run.settings({"BackGround=255", "Delay=100", "Path=c:\\pics", "Time=0"});
    run.start({"/s"});
    // The signal must reach a saver that is already showing its picture, not one still starting.
    ASSERT_TRUE(run.waitForPixel(320, 240, green));
    run.process().signal(SIGTERM);
    EXPECT_EQ(run.process().waitForExit(10s), 0);
}

TEST(DaemonArguments, AWindowThatIsNotThereOrNoIdIsRefused)
{
    e2e::SaverRun run;
    const struct {
        std::vector<std::string> arguments;
        int code;
    } cases[] = {
        {{"--window-id", "0x3ffffff"}, 1},
        {{"--window-id", "window"}, 2},
        {{"-window-id"}, 2},
    };
    // A well-formed id that names no window gives 1; an id that cannot be read, or is missing,
    // gives 2. Each exit is awaited before the next start, as all cases share one run.
    for (const auto& c : cases) {
        run.start(c.arguments);
        EXPECT_EQ(run.process().waitForExit(20s), c.code) << c.arguments.front() << " " << c.arguments.back();
    }
    // A prefix without digits is refused as well, and --root does not make the saver fall back to
    // the root window.
    run.start({"--root"}, {{"XSCREENSAVER_WINDOW", "0x"}});
    EXPECT_EQ(run.process().waitForExit(20s), 2) << "XSCREENSAVER_WINDOW=0x";
}

} // namespace

namespace {

// No box can be seen in a daemon's window: a picture that fails is reported
// on the error stream and the show goes on with the next one.
TEST(DaemonWindowFailures, ABadPictureDoesNotHoldUpTheShow)
{
    constexpr std::uint32_t blue = 0x0000C0;
    e2e::SaverRun run;
    e2e::TestWindow host(run.x().display(), 0, 0, 300, 200, 0x3050A0);
    // Only c.bmp is blue, so blue at the window's centre proves that the show got past b.bmp.
    run.picture("PICS/a.bmp", 100, 80, green);
    run.picture("PICS/b.bmp", 100, 80, green);
    run.picture("PICS/c.bmp", 100, 80, blue);
    // Replaces the valid b.bmp with text that keeps only the leading "BM" of a bitmap.
    std::ofstream(run.driveC() / "PICS" / "b.bmp", std::ios::binary | std::ios::trunc) << "BM, but no bitmap";
    run.settings({"BackGround=255", "Delay=1", "Path=c:\\pics", "Time=0"});
    run.start({"--window-id", host.hexId()});
    ASSERT_TRUE(run.x().waitFor([&] { return run.x().pixel(150, 100) == green; }, 20s));
    EXPECT_TRUE(run.x().waitFor([&] { return run.x().pixel(150, 100) == blue; }, 10s))
        << "the show stopped at the bad picture";
}

} // namespace
