// Caption=1 in a Wayland session: the picture's name and a JPEG's date taken in the output's bottom-left corner,
// read back from a screenshot against the text drawn here.
#include "tests/e2e/harness/CaptionRendering.h"
#include "tests/e2e/harness/WaylandRun.h"
#include "tools/writer/PhotoWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

using namespace std::chrono_literals;

namespace {

constexpr int outputWidth = 640;
constexpr int outputHeight = 480;
constexpr int cornerWidth = 320;
constexpr int cornerHeight = 40;
constexpr std::uint32_t ground = 0x4080B0;
const std::string name = "Léto u moře.jpg";
// Under the tests' C locale the short date form is m/d/yy.
const std::string dated = name + " – 5/17/24";

// The JPEG's colour may stray a little from the one written.
bool pictureUp(std::uint32_t pixel) { return e2e::differingPixels({pixel}, {ground}, 8) == 0; }

std::vector<std::uint32_t> cornerOf(const e2e::OutputImage& image)
{
    std::vector<std::uint32_t> corner;
    for (int y = outputHeight - cornerHeight; y < outputHeight; ++y)
        for (int x = 0; x < cornerWidth; ++x)
            corner.push_back(image.pixel(x, y));
    return corner;
}

class WaylandCaption : public ::testing::Test {
protected:
    // The screenshot once the picture covers the output.
    e2e::OutputImage startWith(const std::vector<std::string>& keys)
    {
        run.file("FOTKY/" + name,
                 platform::encodeJpeg(outputWidth, outputHeight, [](int, int) { return 0xFF000000u | ground; },
                                      {.dateTaken = "2024:05:17 08:30:07"}));
        std::vector<std::string> lines{"BackGround=0", "Delay=0", "Path=C:\\FOTKY", "Time=0", "Mask=*.jpg"};
        lines.insert(lines.end(), keys.begin(), keys.end());
        run.settings(lines);
        run.start({"/s"});
        e2e::OutputImage shown;
        EXPECT_TRUE(run.waitForScreen(0, [&](const e2e::OutputImage& image) {
            shown = image;
            return pictureUp(image.pixel(outputWidth - 1, 0));
        })) << "the picture did not come up";
        return shown;
    }

    e2e::WaylandRun run;
    e2e::CaptionRendering rendering;
};

TEST_F(WaylandCaption, TheNameAndTheDateTakenShowInTheCornerAsDrawn)
{
    const e2e::OutputImage first = startWith({"Caption=1"});
    const std::uint32_t groundShown = first.pixel(outputWidth - 1, outputHeight / 2);
    const auto expected = rendering.corner(dated, groundShown, cornerWidth, cornerHeight);
    ASSERT_NE(std::count(expected.begin(), expected.end(), 0xFFFFFFu), 0);
    ASSERT_NE(std::count(expected.begin(), expected.end(), 0x000000u), 0);
    ASSERT_GT(e2e::differingPixels(expected, rendering.corner(name, groundShown, cornerWidth, cornerHeight), 0), 20);

    int differing = -1;
    EXPECT_TRUE(run.waitForScreen(0,
                                  [&](const e2e::OutputImage& image) {
                                      differing = e2e::differingPixels(cornerOf(image), expected, 0);
                                      return differing == 0;
                                  }))
        << differing << " pixels of the corner differ from the caption drawn here";
}

TEST_F(WaylandCaption, WithoutTheKeyTheCornerShowsThePictureAlone)
{
    const e2e::OutputImage shown = startWith({});
    const std::uint32_t groundShown = shown.pixel(outputWidth - 1, outputHeight / 2);
    const auto corner = cornerOf(shown);
    EXPECT_EQ(e2e::differingPixels(corner, rendering.corner("", groundShown, cornerWidth, cornerHeight), 0), 0);
}

} // namespace
