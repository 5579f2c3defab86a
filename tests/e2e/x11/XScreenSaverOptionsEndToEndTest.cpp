// The daemon's options reach the saver: a programs: entry with options, and no settings file at all.
#include "tests/e2e/harness/ColourDistance.h"
#include "tests/e2e/harness/ScreenColours.h"
#include "tests/e2e/harness/ScreenSaverDaemon.h"
#include "tests/e2e/harness/XServer.h"
#include "tools/writer/PhotoWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

using namespace std::chrono_literals;

namespace {

using namespace e2e::colours;

// A solid JPEG strays a little from its colour.
constexpr int jpegTolerance = 8;

bool near(std::uint32_t actual, std::uint32_t expected)
{
    return e2e::channelDistance(actual, expected) <= jpegTolerance;
}

TEST(XScreenSaverOptions, AFittedJpegWithoutAnySettingsFile)
{
    e2e::XServer x({{640, 480}});
    // Twice as wide as the screen, as high: fitted, a band of 640 x 240 across the middle; unscaled, its middle
    // would cover the whole screen.
    e2e::ScreenSaverDaemon daemon(x, std::nullopt, e2e::ScreenSaverDaemon::LeakCheck::AtExit, "-fit -mask '*.jpg'");
    daemon.file("WINDOWS/wide.jpg", platform::encodeJpeg(1280, 480, [](int, int) { return 0xFF000000u | green; }));
    daemon.start();
    daemon.activate();

    // Without a settings file the background is black and the clock runs top left, away from these points.
    const auto fitted = [&] {
        return near(x.pixel(320, 240), green) && near(x.pixel(320, 121), green) && near(x.pixel(320, 358), green) &&
               near(x.pixel(2, 240), green) && near(x.pixel(637, 240), green) && x.pixel(320, 60) == black &&
               x.pixel(320, 118) == black && x.pixel(320, 362) == black && x.pixel(320, 470) == black;
    };
    EXPECT_TRUE(x.waitFor(fitted, 30s)) << "the daemon's screen does not show the JPEG fitted: middle " << std::hex
                                        << x.pixel(320, 240) << ", above it " << x.pixel(320, 60);

    daemon.deactivate();
    ASSERT_TRUE(x.waitFor([&] { return daemon.ends().size() == 1; }, 10s)) << "the saver did not end";
    EXPECT_EQ(daemon.ends().front().exitCode, 0);
}

} // namespace
