// Fade=N in a Wayland session: the next picture fades in over the last one, read back from headless sway.
#include "tests/e2e/harness/ScreenColours.h"
#include "tests/e2e/harness/FadeWatch.h"
#include "tests/e2e/harness/WaylandRun.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;

namespace {

using namespace e2e::colours;
constexpr int centreX = 320;
constexpr int centreY = 240;

class WaylandFade : public ::testing::Test {
protected:
    std::uint32_t centre() { return run.sway().screenshot(0).pixel(centreX, centreY) & 0xFFFFFF; }

    e2e::WaylandRun run;
};

TEST_F(WaylandFade, TheNextPictureBlendsInOverTheLastAndEndsPure)
{
    // a.bmp (blue) fades in over the colour by 2 s, b.bmp (green) comes at 4 s.
    run.picture("PICS/a.bmp", 100, 80, blue);
    run.picture("PICS/b.bmp", 100, 80, green);
    run.settings({"BackGround=255", "Delay=4", "Path=c:\\pics", "Time=0", "Fade=2000"});
    run.start({"/s"});
    ASSERT_TRUE(run.waitForScreen(0, [](const e2e::OutputImage& image) {
        return (image.pixel(centreX, centreY) & 0xFFFFFF) == blue;
    })) << "the first picture did not come up";
    const e2e::FadeSeen seen = e2e::watchFade([this] { return centre(); }, blue, green, 20s);
    EXPECT_TRUE(seen.blend) << "no screenshot between blue and green";
    EXPECT_TRUE(seen.ended) << "the fade did not end in pure green";
}

TEST_F(WaylandFade, AKeyDuringALongFadeEndsTheSaverAtOnce)
{
    run.picture("PICS/a.bmp", 100, 80, blue);
    run.settings({"BackGround=255", "Delay=100", "Path=c:\\pics", "Time=0", "Fade=5000"});
    run.start({"/s"});
    // The first screenshot between the colour and the picture: the 5 s fade has only begun.
    std::uint32_t seen = 0;
    std::chrono::steady_clock::time_point seenAt;
    ASSERT_TRUE(e2e::SwaySession::waitFor(
        [&] {
            seenAt = std::chrono::steady_clock::now();
            seen = centre();
            return e2e::blendOf(seen, red, blue);
        },
        20s))
        << "the fade did not begin";
    run.sway().wtype({"-k", "a"});
    // Before the end the blend foretells: a saver the fade held up would end only after it.
    const auto code = run.exitWithin(e2e::timeUntil(e2e::fadeEnd(seenAt, seen, red, blue, 5000ms)));
    ASSERT_TRUE(code) << "a key did not end the saver during the fade";
    EXPECT_EQ(*code, 0);
}

} // namespace
