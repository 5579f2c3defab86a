#include "tests/e2e/harness/SaverRun.h"
#include "tests/e2e/harness/ShownWindows.h"
#include "tests/e2e/harness/TestWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

using namespace std::chrono_literals;

namespace {

constexpr std::uint32_t hostColour = 0x3050A0;
constexpr std::uint32_t black = 0x000000; // the colour without a settings file

// A first start whose data root cannot be made (its place is a file) in a
// daemon's window: no box opens unseen under the daemon's window to hold up
// the start; the failure goes to the error stream and the saver shows.
TEST(StartUpInADaemonsWindow, AFailedFirstStartIsNoBoxAndTheSaverStillShows)
{
    e2e::SaverRun run;
    const e2e::TestWindow host(run.x().display(), 0, 0, 300, 200, hostColour);
    const auto blocked = run.driveC().parent_path().parent_path() / "not-a-folder";
    std::ofstream(blocked) << "a file where the data root would go";
    run.start({"--window-id", host.hexId()}, {{"XDG_DATA_HOME", blocked.string()}});
    EXPECT_TRUE(run.x().waitFor([&] { return run.x().pixel(150, 100) == black; }, 20s))
        << "the saver did not show in the window";
    EXPECT_FALSE(e2e::windowShown(run.x().display(), "screensa")) << "a box opened";
    EXPECT_TRUE(run.process().running());
}

} // namespace
