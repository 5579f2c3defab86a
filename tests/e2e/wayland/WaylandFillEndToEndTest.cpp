/*
 * Runs the saver with Fill=1 on one output and polls its screenshots until first a small picture,
 * enlarged, and then a wide photo, cropped, leaves no background showing.
 */
#include "tests/e2e/harness/ScreenColours.h"
#include "tests/e2e/harness/FilledScreens.h"
#include "tests/e2e/harness/WaylandRun.h"
#include "tools/writer/PhotoWriter.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;

namespace {

constexpr std::uint32_t background = 0xFF0000; // BackGround=255 (0x00BBGGRR)
using namespace e2e::colours;

TEST(WaylandFillEndToEnd, ASmallerPictureCoversTheOutputAndAWidePhotoIsCutAtItsSides)
{
    e2e::WaylandRun run({{640, 480}});
    // The same 4:3 shape as the output: a scale of 1.6 covers 640 x 480 with nothing cut.
    run.picture("PICS/a.bmp", 400, 300, green);
    run.file("PICS/b.jpg", platform::encodeJpeg(e2e::widePictureWidth, e2e::widePictureHeight,
                                                [](int x, int) { return 0xFF000000u | e2e::widePictureColour(x); }));
    run.settings({"BackGround=255", "Delay=1", "Path=c:\\pics", "Time=0", "Mask=*.bmp;*.jpg", "Fill=1"});
    run.start({"/s"});
    EXPECT_TRUE(run.waitForScreen(
        0, [](const e2e::OutputImage& image) { return e2e::filledWith(image.pixels, image.width, background, green); },
        30s))
        << "the 400 x 300 picture does not cover the output";
    // Scaled by 0.48 to the output's height, the photo is 1920 x 480, so 640 columns fall off each
    // side.
    EXPECT_TRUE(run.waitForScreen(
        0, [](const e2e::OutputImage& image) { return e2e::showsWideMiddle(image.pixels, image.width, background); },
        30s))
        << "the 4000 x 1000 photo is not its middle filling the output";
}

} // namespace
