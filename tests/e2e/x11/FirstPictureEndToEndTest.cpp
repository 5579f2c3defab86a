// Starts after the first one, whose data root is there: the listing and the first picture are made beside Qt's
// start. The show and its boxes are as ever.
#include "tests/e2e/harness/FirstPictureWatch.h"
#include "tests/e2e/harness/SaverRun.h"
#include "tests/e2e/harness/ScreenColours.h"
#include "tests/e2e/harness/ShownWindows.h"
#include "tests/e2e/harness/TestWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <memory>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

using namespace e2e::colours;
// A point of the pictures (400 x 300 centred on 640 x 480) that a box in the middle leaves free.
constexpr int pictureX = 130;
constexpr int pictureY = 100;
const std::string boxTitle = "screensa";

// The first start makes the data root; it ends at a key once its window is up.
void firstStart(e2e::SaverRun& run)
{
    run.settings({"BackGround=255", "Delay=1", "Path=c:\\pics", "Time=0"});
    run.start({"/s"});
    ASSERT_TRUE(run.waitForPixel(pictureX, pictureY, green)) << "the first start showed no picture";
    run.x().xdotool({"key", "a"});
    ASSERT_EQ(run.process().waitForExit(20s), 0) << "the first start did not end at a key";
}

TEST(FirstPictureEndToEnd, ALaterStartShowsItsFirstPictureAndTheShowGoesOn)
{
    e2e::SaverRun run;
    run.picture("PICS/a.bmp", 400, 300, green);
    run.picture("PICS/b.bmp", 400, 300, blue);
    firstStart(run);
    run.start({"/s"});
    EXPECT_TRUE(run.waitForPixel(pictureX, pictureY, green)) << "the first picture did not come up";
    EXPECT_TRUE(run.waitForPixel(pictureX, pictureY, blue, 10s)) << "the second picture did not follow";
    EXPECT_TRUE(run.waitForPixel(pictureX, pictureY, green, 10s)) << "the show did not wrap to the first";
}

TEST(FirstPictureEndToEnd, ALaterStartsBoxesComeAsEver)
{
    const struct {
        const char* failure;
        std::vector<std::string> settings;
        std::uint32_t after; // what the saver shows once the box is answered
    } cases[] = {
        {"a path that fails", {"BackGround=255", "Path=C:\\NOPE", "Time=0"}, red},
        {"a first picture that fails", {"BackGround=255", "Delay=1", "Path=c:\\bad", "Time=0"}, green},
    };
    for (const auto& c : cases) {
        e2e::SaverRun run;
        run.picture("PICS/a.bmp", 400, 300, green);
        run.file("BAD/a.bmp", std::string(300, 'x'));
        run.picture("BAD/b.bmp", 400, 300, green);
        firstStart(run);
        run.settings(c.settings);
        run.start({"/s"});
        ASSERT_TRUE(run.x().waitFor([&] { return e2e::windowShown(run.x().display(), boxTitle); }, 20s))
            << c.failure << ": no box";
        EXPECT_TRUE(run.waitForPixel(pictureX, pictureY, c.after, 10s)) << c.failure << ": the saver is not beneath";
        run.x().xdotool({"key", "Return"});
        EXPECT_TRUE(run.x().waitFor([&] { return !e2e::windowShown(run.x().display(), boxTitle); }, 10s))
            << c.failure << ": the box did not close";
        EXPECT_FALSE(run.process().waitForExit(0ms).has_value()) << c.failure << ": the saver ended";
    }
}

// Until the first picture is there, the screen never shows the saver's colour without it: read at one moment, a
// column from above a wide fitted picture (the colour's place, x = 320, y = 60) into it (y = 200).
TEST(FirstPictureEndToEnd, TheScreenNeverShowsTheBareColourBeforeTheFirstPicture)
{
    const struct {
        const char* what;
        bool laterStart;
        std::vector<std::string> arguments; // "WINDOW" is a daemon's window over the screen
        const char* shuffle;
    } cases[] = {
        {"a first start", false, {"/s"}, "Shuffle=0"},
        {"a later start, shuffled", true, {"/s"}, "Shuffle=1"},
        {"a later start on the root window", true, {"-root"}, "Shuffle=0"},
        {"a later start in a daemon's window", true, {"-window-id", "WINDOW"}, "Shuffle=0"},
    };
    for (const auto& c : cases) {
        e2e::SaverRun run;
        run.picture("PICS/a.bmp", 400, 300, green);
        // Wide, so that the colour shows above and below it; large, so that its decode takes a while.
        run.picture("WIDE/a.bmp", 4000, 1500, green);
        run.picture("WIDE/b.bmp", 4000, 1500, green);
        if (c.laterStart)
            firstStart(run);
        run.settings({"BackGround=255", "Delay=100", "Path=c:\\wide", "Time=0", "Fit=1", c.shuffle});
        std::unique_ptr<e2e::TestWindow> host;
        std::vector<std::string> arguments = c.arguments;
        if (arguments.back() == "WINDOW") {
            host = std::make_unique<e2e::TestWindow>(run.x().display(), 0, 0, 640, 480, 0x3050A0);
            arguments.back() = host->hexId();
        }
        run.start(arguments);
        const e2e::FirstPictureSeen seen = e2e::watchFirstPicture(
            [&] {
                const std::vector<std::uint32_t> column = run.x().pixels(320, 60, 1, 141);
                return e2e::TwoPlaces{column.front(), column.back()};
            },
            red, green, 30s);
        ASSERT_TRUE(seen.picture) << c.what << ": the first picture did not come up";
        EXPECT_FALSE(seen.bareColour) << c.what << ": the colour showed before the first picture";
        EXPECT_EQ(run.x().pixel(320, 60), red) << c.what << ": the colour is not around the picture";
        run.process().signal(SIGTERM);
        EXPECT_TRUE(run.process().waitForExit(20s).has_value()) << c.what;
    }
}

} // namespace
