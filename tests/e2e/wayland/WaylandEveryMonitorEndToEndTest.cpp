#include "tests/e2e/harness/ScreenColours.h"
#include "tests/e2e/harness/OutputPictures.h"
#include "tests/e2e/harness/WaylandRun.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;

namespace {

using namespace e2e::colours;

// The 100 x 80 picture of the colour centred on the output, on red.
auto pictureOf(std::uint32_t colour)
{
    return [colour](const e2e::OutputImage& image) { return e2e::pictureCentred(image, 100, 80, colour, red); };
}

// Two outputs, three pictures of one colour each, EveryMonitor on, no tick while the test looks.
class WaylandEveryMonitor : public ::testing::Test {
protected:
    void SetUp() override
    {
        run.picture("PICS/a.bmp", 100, 80, green);
        run.picture("PICS/b.bmp", 100, 80, blue);
        run.picture("PICS/c.bmp", 100, 80, white);
        run.settings({"BackGround=255", "Delay=100", "Path=c:\\pics", "Time=0", "EveryMonitor=1"});
        run.start({"/s"});
        ASSERT_TRUE(run.waitForScreen(0, pictureOf(green))) << "the first picture is not on the first output";
        ASSERT_TRUE(run.waitForScreen(1, pictureOf(blue))) << "the second picture is not on the second output";
    }

    e2e::WaylandRun run{{{640, 480}, {640, 480}}};
};

// (sway 1.7 cannot unplug a headless output: `output … disable` keeps its wl_output and its layer surfaces.)
TEST_F(WaylandEveryMonitor, AnOutputAddedGetsAPictureOfItsOwnAndTheOthersKeepTheirs)
{
    run.sway().addOutput({320, 240});
    EXPECT_TRUE(run.waitForScreen(2, pictureOf(white))) << "the new output has not the next picture";
    EXPECT_TRUE(pictureOf(green)(run.sway().screenshot(0))) << "the first output lost its picture";
    EXPECT_TRUE(pictureOf(blue)(run.sway().screenshot(1))) << "the second output lost its picture";
}

TEST_F(WaylandEveryMonitor, TheFourthPointerMovementOverTheSecondOutputEndsIt)
{
    run.sway().placePointer(960, 240);
    for (const int step : {1, 2, 3}) {
        run.sway().movePointer(10, 10);
        EXPECT_FALSE(run.exitWithin(700ms)) << "movement " << step << " ended the saver";
    }
    run.sway().movePointer(10, 10);
    const auto code = run.exitWithin(10s);
    ASSERT_TRUE(code) << "the fourth movement did not end the saver";
    EXPECT_EQ(*code, 0);
}

} // namespace
