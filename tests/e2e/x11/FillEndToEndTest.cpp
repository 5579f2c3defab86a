/*
 * Runs the full-screen saver with Fill=1 on a 640 x 480 screen and checks that one picture covers
 * all of it. Each test writes its picture and settings before the start, then polls through
 * waitForScreen, which hands fresh captures of the screen to a harness check until one passes or
 * 30 s are over.
 */
#include "tests/e2e/harness/ScreenColours.h"
#include "tests/e2e/harness/FilledScreens.h"
#include "tests/e2e/harness/SaverRun.h"
#include "tools/writer/PhotoWriter.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;

namespace {

constexpr int screenWidth = 640;
constexpr int screenHeight = 480;
constexpr std::uint32_t background = 0xFF0000; // BackGround=255 (0x00BBGGRR)
using namespace e2e::colours;

// Waits until the whole screen, read at one moment, holds the condition.
bool waitForScreen(e2e::SaverRun& run, const std::function<bool(const std::vector<std::uint32_t>&)>& condition)
{
    return run.x().waitFor([&] { return condition(run.x().pixels(0, 0, screenWidth, screenHeight)); }, 30s);
}

TEST(FillEndToEnd, ASmallerPictureIsScaledUpToCoverTheWholeScreen)
{
    e2e::SaverRun run({{screenWidth, screenHeight}});
    // 400 x 300 has the screen's 4:3 shape, so scaling by 1.6 covers it exactly and nothing is
    // cut.
    run.picture("PICS/a.bmp", 400, 300, green);
    run.settings({"BackGround=255", "Delay=100", "Path=C:\\PICS", "Time=0", "Fill=1"});
    run.start({"/s"});
    EXPECT_TRUE(waitForScreen(run, [](const auto& screen) {
        return e2e::filledWith(screen, screenWidth, background, green);
    })) << "the 400 x 300 picture does not cover the screen";
}

// Fill wins over Fit: the wide photo is cut at its sides, its middle on the screen, not letterboxed.
TEST(FillEndToEnd, AWidePhotoIsCutAtItsSidesNotLetterboxed)
{
    e2e::SaverRun run({{screenWidth, screenHeight}});
    run.file("PICS/wide.jpg", platform::encodeJpeg(e2e::widePictureWidth, e2e::widePictureHeight,
                                                   [](int x, int) { return 0xFF000000u | e2e::widePictureColour(x); }));
    // Covering the screen takes a scale of 0.48, which makes the photo 1920 x 480 and leaves 640
    // columns to cut on either side. Fit alone would give 640 x 160 with background above and
    // below.
    run.settings({"BackGround=255", "Delay=100", "Path=C:\\PICS", "Time=0", "Mask=*.jpg", "Fit=1", "Fill=1"});
    run.start({"/s"});
    EXPECT_TRUE(waitForScreen(run, [](const auto& screen) {
        return e2e::showsWideMiddle(screen, screenWidth, background);
    })) << "the 4000 x 1000 photo is not its middle filling the screen";
}

} // namespace
