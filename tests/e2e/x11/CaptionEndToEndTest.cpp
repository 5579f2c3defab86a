// Caption=1 names the picture in the bottom-left corner: white letters over their black shadow, the name as listed
// and a JPEG's date taken by the run's short date form, read back from the screen against the text drawn here.
#include "tests/e2e/harness/CaptionRendering.h"
#include "tests/e2e/harness/CaptionScene.h"
#include "tests/e2e/harness/SaverRun.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;

namespace {

using Scene = e2e::CaptionScene;

class CaptionEndToEnd : public ::testing::Test {
protected:
    void startWith(const std::vector<std::string>& keys)
    {
        Scene::prepare(run, keys);
        run.start({"/s"});
        // The photo is up once its far corner shows it.
        ASSERT_TRUE(run.x().waitFor([&] { return Scene::showsPhoto(run.x().pixel(Scene::width - 1, 0)); }, 20s));
        groundShown = run.x().pixel(Scene::width - 1, Scene::height / 2);
    }

    std::vector<std::uint32_t> screenCorner()
    {
        return run.x().pixels(0, Scene::height - Scene::cornerHeight, Scene::cornerWidth, Scene::cornerHeight);
    }

    e2e::SaverRun run{{{Scene::width, Scene::height}}};
    e2e::CaptionRendering rendering;
    std::uint32_t groundShown = 0;
};

TEST_F(CaptionEndToEnd, TheNameAndTheDateTakenShowInTheCornerAsDrawn)
{
    startWith({"Caption=1"});
    const auto expected = Scene::expectedCorner(rendering, groundShown);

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
    // The caption would have come in the photo's own paint.
    EXPECT_EQ(e2e::differingPixels(screenCorner(), Scene::expectedCorner(rendering, groundShown, false), 0), 0);
}

} // namespace
