#include "tests/e2e/harness/ScreenColours.h"
#include "tests/e2e/harness/GoneDisplay.h"
#include "tests/e2e/harness/SaverRun.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using namespace e2e::colours;

// The X server dying under the full-screen saver ends it as a display that
// went away, not through Qt's end for a broken connection.
TEST(DisplayGone, TheXServerDyingUnderTheSaverEndsItWithOneLine)
{
    e2e::SaverRun run;
    run.picture("PICS/a.bmp", 100, 80, green);
    run.settings({"BackGround=255", "Delay=100", "Path=c:\\pics", "Time=0"});
    const testing_support::TempFolder logs;
    const auto saver =
        e2e::startWithErrorsTo(logs.path() / "errors", {"/s"}, run.environmentOver(run.x().environment()));
    ASSERT_TRUE(run.waitForPixel(320, 240, green)) << "the saver did not come up";
    run.x().crash();
    e2e::expectEndForGoneDisplay(*saver, logs.path() / "errors");
}

} // namespace
