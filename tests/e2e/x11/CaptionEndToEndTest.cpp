// Caption=1 names the picture in the bottom-left corner: white letters over their black shadow, the name as listed
// and a JPEG's date taken by the run's short date form, read back from the screen against the text drawn here.
#include "tests/e2e/harness/CaptionRendering.h"
#include "tests/e2e/harness/SaverRun.h"
#include "tools/writer/PhotoWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

using namespace std::chrono_literals;

namespace {

constexpr int screenWidth = 640;
constexpr int screenHeight = 480;
constexpr int cornerWidth = 320;
constexpr int cornerHeight = 40;
// A mid colour, neither white nor black in any channel, covering the screen.
constexpr std::uint32_t ground = 0x4080B0;
// Under the tests' C locale the short date form is m/d/yy.
const std::string name = "Léto u moře.jpg";
const std::string dated = name + " – 5/17/24";

class CaptionEndToEnd : public ::testing::Test {
protected:
    void startWith(const std::vector<std::string>& keys)
    {
        run.file("FOTKY/Léto u moře.jpg",
                 platform::encodeJpeg(screenWidth, screenHeight, [](int, int) { return 0xFF000000u | ground; },
                                      {.dateTaken = "2024:05:17 08:30:07"}));
        std::vector<std::string> lines{"BackGround=0", "Delay=0", "Path=C:\\FOTKY", "Time=0", "Mask=*.jpg"};
        lines.insert(lines.end(), keys.begin(), keys.end());
        run.settings(lines);
        run.start({"/s"});
        // The picture is up once its far corner shows it (the JPEG's colour may stray a little from the one written).
        ASSERT_TRUE(run.x().waitFor(
            [&] { return e2e::differingPixels({run.x().pixel(screenWidth - 1, 0)}, {ground}, 8) == 0; }, 20s));
        groundShown = run.x().pixel(screenWidth - 1, screenHeight / 2);
    }

    std::vector<std::uint32_t> screenCorner()
    {
        return run.x().pixels(0, screenHeight - cornerHeight, cornerWidth, cornerHeight);
    }

    e2e::SaverRun run{{{screenWidth, screenHeight}}};
    e2e::CaptionRendering rendering;
    std::uint32_t groundShown = 0;
};

TEST_F(CaptionEndToEnd, TheNameAndTheDateTakenShowInTheCornerAsDrawn)
{
    startWith({"Caption=1"});
    const auto expected = rendering.corner(dated, groundShown, cornerWidth, cornerHeight);
    ASSERT_NE(std::count(expected.begin(), expected.end(), 0xFFFFFFu), 0);
    ASSERT_NE(std::count(expected.begin(), expected.end(), 0x000000u), 0);
    // Without the date the text is another one: the match below shows the date.
    ASSERT_GT(e2e::differingPixels(expected, rendering.corner(name, groundShown, cornerWidth, cornerHeight), 0), 20);

    int differing = -1;
    const bool shown = run.x().waitFor(
        [&] {
            differing = e2e::differingPixels(screenCorner(), expected, 0);
            return differing == 0;
        },
        20s);
    EXPECT_TRUE(shown) << differing << " pixels of the corner differ from the caption drawn here";
}

TEST_F(CaptionEndToEnd, WithoutTheKeyTheCornerShowsThePictureAlone)
{
    startWith({});
    // Long enough for a caption to have come with the picture: the saver has drawn the picture's last rows.
    const auto corner = screenCorner();
    EXPECT_EQ(e2e::differingPixels(corner, rendering.corner("", groundShown, cornerWidth, cornerHeight), 0), 0);
    EXPECT_EQ(std::count(corner.begin(), corner.end(), 0xFFFFFFu), 0);
    EXPECT_EQ(std::count(corner.begin(), corner.end(), 0x000000u), 0);
}

} // namespace
