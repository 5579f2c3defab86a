#include "tests/e2e/CageSession.h"
#include "tests/e2e/OutputPictures.h"
#include "tests/e2e/SaverHome.h"
#include "tests/e2e/SwaySession.h"

#include <gtest/gtest.h>

#include <csignal>

using namespace std::chrono_literals;

namespace {

constexpr std::uint32_t red = 0xFF0000; // BackGround=255 (0x00BBGGRR)
constexpr std::uint32_t green = 0x00C000;

// Where the compositor offers no layer shell (GNOME's case), the saver is a
// full-screen window of its own on the output: the picture centred on the
// colour that reaches the output's corners, and a stop signal ends it with 0.
TEST(WaylandFallback, WithoutALayerShellTheSaverIsAFullScreenWindowAndEndsByTheSignal)
{
    e2e::CageSession cage;
    e2e::SaverHome home;
    home.picture("PICS/a.bmp", 100, 80, green);
    home.settings({"BackGround=255", "Delay=120", "Path=c:\\pics", "Time=0"});
    auto environment = cage.environment();
    for (const auto& [name, value] : home.homeEnvironment())
        environment[name] = value;
    environment["QT_QPA_PLATFORM"] = "";
    e2e::Process saver(SCREENSA_EXECUTABLE, {"/s"}, environment);

    const bool shown =
        e2e::SwaySession::waitFor([&] { return e2e::pictureCentred(cage.screenshot(), 100, 80, green, red); }, 20s);
    EXPECT_TRUE(shown) << "the picture did not come up centred on the whole output";
    saver.signal(SIGTERM);
    const auto code = saver.waitForExit(5s);
    ASSERT_TRUE(code) << "SIGTERM did not end the saver";
    EXPECT_EQ(*code, 0);
}

} // namespace
