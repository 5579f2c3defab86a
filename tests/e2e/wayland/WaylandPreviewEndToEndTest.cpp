// A Wayland session lets no program draw in another's window: the options window shows its strip alone.
#include "tests/e2e/harness/WaylandRun.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;

namespace {

TEST(WaylandSaverPreview, AWaylandSessionCannotPreview)
{
    e2e::WaylandRun run;
    auto environment = run.environment();
    environment["QT_QPA_PLATFORM"] = "wayland";
    e2e::Process probe(SCREENSA_PREVIEW_HOST, {"--can-preview"}, environment);
    EXPECT_EQ(probe.waitForExit(20s), 3);
}

} // namespace
