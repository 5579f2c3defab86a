// Caption=1 in a Wayland session: the picture's name and a JPEG's date taken in the output's bottom-left corner,
// read back from a screenshot against the text drawn here.
#include "tests/e2e/harness/CaptionRendering.h"
#include "tests/e2e/harness/CaptionScene.h"
#include "tests/e2e/harness/WaylandRun.h"

#include <gtest/gtest.h>

namespace {

using Scene = e2e::CaptionScene;

std::vector<std::uint32_t> cornerOf(const e2e::OutputImage& image)
{
    return Scene::cornerOf([&](int x, int y) { return image.pixel(x, y); });
}

class WaylandCaption : public ::testing::Test {
protected:
    // The screenshot once the photo covers the output.
    e2e::OutputImage startWith(const std::vector<std::string>& keys)
    {
        Scene::prepare(run, keys);
        run.start({"/s"});
        e2e::OutputImage shown;
        EXPECT_TRUE(run.waitForScreen(0, [&](const e2e::OutputImage& image) {
            shown = image;
            return Scene::showsPhoto(image.pixel(Scene::width - 1, 0));
        })) << "the photo did not come up";
        groundShown = shown.pixel(Scene::width - 1, Scene::height / 2);
        return shown;
    }

    e2e::WaylandRun run;
    e2e::CaptionRendering rendering;
    std::uint32_t groundShown = 0;
};

TEST_F(WaylandCaption, TheNameAndTheDateTakenShowInTheCornerAsDrawn)
{
    startWith({"Caption=1"});
    const auto expected = Scene::expectedCorner(rendering, groundShown);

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
    // The caption would have come in the photo's own buffer.
    EXPECT_EQ(e2e::differingPixels(cornerOf(startWith({})), Scene::expectedCorner(rendering, groundShown, false), 0),
              0);
}

} // namespace
