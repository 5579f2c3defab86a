// Fade=N: the next picture fades in over the last one, on the screen as the X server holds it.
#include "tests/e2e/harness/ScreenColours.h"
#include "tests/e2e/harness/FadeWatch.h"
#include "tests/e2e/harness/SaverRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <string>

using namespace std::chrono_literals;

namespace {

using namespace e2e::colours;
constexpr int centreX = 320;
constexpr int centreY = 240;

TEST(FadeEndToEnd, TheNextPictureBlendsInOverTheLastAndEndsPure)
{
    e2e::SaverRun run;
    // a.bmp (blue) fades in over the colour by 2 s, b.bmp (green) comes at 4 s.
    run.picture("PICS/a.bmp", 100, 80, blue);
    run.picture("PICS/b.bmp", 100, 80, green);
    run.settings({"BackGround=255", "Delay=4", "Path=c:\\pics", "Time=0", "Fade=2000"});
    run.start({"/s"});
    ASSERT_TRUE(run.waitForPixel(centreX, centreY, blue)) << "the first picture did not come up";
    const e2e::FadeSeen seen = e2e::watchFade([&] { return run.x().pixel(centreX, centreY); }, blue, green, 20s);
    EXPECT_TRUE(seen.blend) << "no sample between blue and green";
    EXPECT_TRUE(seen.ended) << "the fade did not end in pure green";
    EXPECT_EQ(run.x().pixel(centreX - 60, centreY), red) << "the colour beside the pictures changed";
}

TEST(FadeEndToEnd, AKeyAStopSignalOrTheFourthPointerMovementDuringALongFadeEndsTheSaverAtOnce)
{
    const struct {
        const char* what;
        std::function<void(e2e::SaverRun&)> end;
    } ways[] = {
        {"a key",
         [](e2e::SaverRun& run) {
             run.x().xdotool({"key", "a"});
         }},
        {"a stop signal", [](e2e::SaverRun& run) { run.process().signal(SIGTERM); }},
        {"the fourth pointer movement",
         [](e2e::SaverRun& run) {
             for (const int step : {1, 2, 3, 4})
                 run.x().xdotool({"mousemove", std::to_string(600 - 40 * step), std::to_string(400 - 30 * step)});
         }},
    };
    for (const auto& way : ways) {
        e2e::SaverRun run;
        run.picture("PICS/a.bmp", 100, 80, blue);
        run.settings({"BackGround=255", "Delay=100", "Path=c:\\pics", "Time=0", "Fade=5000"});
        run.x().xdotool({"mousemove", "600", "400"});
        run.start({"/s"});
        // The first sample between the colour and the picture: the 5 s fade has only begun.
        std::uint32_t seen = 0;
        std::chrono::steady_clock::time_point seenAt;
        ASSERT_TRUE(run.x().waitFor(
            [&] {
                seenAt = std::chrono::steady_clock::now();
                seen = run.x().pixel(centreX, centreY);
                return e2e::blendOf(seen, red, blue);
            },
            20s))
            << way.what << ": the fade did not begin";
        way.end(run);
        // Before the end the blend foretells: a saver the fade held up would end only after it.
        const auto code = run.process().waitForExit(e2e::timeUntil(e2e::fadeEnd(seenAt, seen, red, blue, 5000ms)));
        ASSERT_TRUE(code) << way.what << " did not end the saver during the fade";
        EXPECT_EQ(*code, 0) << way.what;
    }
}

} // namespace
