#include "tests/e2e/harness/ScreenColours.h"
#include "tests/e2e/harness/SaverRun.h"
#include "tests/e2e/harness/ShownWindows.h"
#include "tests/e2e/harness/TestWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

using namespace e2e::colours;
constexpr std::uint32_t hostColour = 0x3050A0;
// The saver's boxes are captioned with the application's title, from the
// executable's name.
const std::string boxTitle = "screensa";

// A stop signal must end a saver run within this time, whatever it is doing.
constexpr auto stopBound = 500ms;

// A file that calls itself a bitmap and is none: its load fails with a box.
void badPicture(e2e::SaverRun& run, const std::string& name)
{
    std::filesystem::create_directories(run.driveC() / "PICS");
    std::ofstream(run.driveC() / "PICS" / name, std::ios::binary) << "BM, but no bitmap";
}

const char* signalName(int signal) { return sigabbrev_np(signal); }

// Sends the signal and expects the run to end with exit code 0 within the bound.
void expectStopsAtOnce(e2e::Process& process, int signal, const std::string& state)
{
    ASSERT_TRUE(process.running()) << state << ": the saver ended before the signal";
    const auto sent = std::chrono::steady_clock::now();
    process.signal(signal);
    const auto code = process.waitForExit(10s);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sent);
    std::cout << state << ", SIG" << signalName(signal) << ": ended after " << took.count() << " ms" << std::endl;
    EXPECT_EQ(code, 0) << state << ", SIG" << signalName(signal);
    EXPECT_LT(took, stopBound) << state << ", SIG" << signalName(signal);
}

bool boxShown(e2e::SaverRun& run)
{
    return run.x().waitFor([&] { return e2e::windowShown(run.x().display(), boxTitle); }, 20s);
}

// Each box the full-screen saver can open, with the program waiting in the
// box's own loop (inside the show handler, before the message loop has
// started, or from a tick) and nobody to answer it.
TEST(StopSignal, EndsTheFullScreenSaverAtOnceWhileABoxIsOpen)
{
    const struct {
        const char* state;
        std::vector<std::string> settings;
        std::function<void(e2e::SaverRun&)> pictures;
        bool pictureShownFirst; // the box comes from a tick after a good picture
        int signal;
    } cases[] = {
        {"the show handler's box for a folder that is not there",
         {"BackGround=255", "Delay=1", "Path=C:\\NOPE", "Time=0"},
         [](e2e::SaverRun&) {},
         false,
         SIGTERM},
        {"the range error box of the show handler",
         {"BackGround=255", "Delay=500", "Path=c:\\pics", "Time=0"},
         [](e2e::SaverRun& run) { run.picture("PICS/a.bmp", 100, 80, green); },
         false,
         SIGINT},
        {"the box of the first picture, opened inside the show handler",
         {"BackGround=255", "Delay=100", "Path=c:\\pics", "Time=0"},
         [](e2e::SaverRun& run) { badPicture(run, "a.bmp"); },
         false,
         SIGHUP},
        {"the box of a later picture, opened by a tick",
         {"BackGround=255", "Delay=1", "Path=c:\\pics", "Time=0"},
         [](e2e::SaverRun& run) {
             run.picture("PICS/a.bmp", 100, 80, green);
             badPicture(run, "b.bmp");
         },
         true,
         SIGTERM},
    };
    for (const auto& c : cases) {
        e2e::SaverRun run;
        c.pictures(run);
        run.settings(c.settings);
        run.start({"/s"});
        if (c.pictureShownFirst) {
            ASSERT_TRUE(run.waitForPixel(320, 240, green)) << c.state;
        }
        ASSERT_TRUE(boxShown(run)) << c.state << ": no box opened";
        expectStopsAtOnce(run.process(), c.signal, c.state);
    }
}

// The saver in each of its modes while a picture that takes many seconds is
// being loaded: the first picture is on the screen, the tick a second later
// has started the long one.
TEST(StopSignal, EndsTheSaverAtOnceDuringALongLoadInEveryMode)
{
    enum class Host { None, Window };
    const struct {
        const char* mode;
        std::vector<std::string> arguments;
        Host host;
        bool hostFromEnvironment;
        int signal;
    } cases[] = {
        {"full screen", {"/s"}, Host::None, false, SIGINT},
        {"on the root window", {"-root"}, Host::None, false, SIGTERM},
        {"in XScreenSaver's window", {"-root"}, Host::Window, true, SIGHUP},
        {"in a daemon's window", {"-window-id"}, Host::Window, false, SIGTERM},
    };
    for (const auto& c : cases) {
        e2e::SaverRun run;
        std::optional<e2e::TestWindow> host;
        std::vector<std::string> arguments = c.arguments;
        std::map<std::string, std::string> environment;
        if (c.host == Host::Window) {
            host.emplace(run.x().display(), 0, 0, 640, 480, hostColour);
            if (c.hostFromEnvironment)
                environment["XSCREENSAVER_WINDOW"] = host->hexId();
            else
                arguments.push_back(host->hexId());
        }
        run.picture("PICS/a.bmp", 100, 80, green);
        const auto slow = run.slowPicture("PICS/b.bmp");
        run.settings({"BackGround=255", "Delay=1", "Path=c:\\pics", "Time=0"});
        run.start(arguments, environment);
        ASSERT_TRUE(run.waitForPixel(320, 240, green)) << c.mode;
        ASSERT_TRUE(run.x().waitFor([&] { return run.process().holdsOpen(slow); }, 20s)) << c.mode;
        expectStopsAtOnce(run.process(), c.signal, std::string("a long load ") + c.mode);
    }
}

// A settings run keeps the signals' default effect: it ends at once, by the
// signal, and the settings file stays as it was (it is only ever replaced
// whole, by a save).
TEST(StopSignal, EndsTheSettingsRunByTheSignalAndLeavesTheFileAsItWas)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        e2e::SaverRun run;
        run.settings({"BackGround=255", "Delay=7", "Path=C:\\WINDOWS", "Time=0"});
        const std::string before = run.settingsFile();
        run.start({"/c"});
        ASSERT_TRUE(run.x().waitFor(
            [&] { return e2e::windowShown(run.x().display(), "Glimův screensaver - konfigurace"); }, 20s));
        const auto sent = std::chrono::steady_clock::now();
        run.process().signal(signal);
        EXPECT_EQ(run.process().waitForExit(10s), 128 + signal) << "SIG" << signalName(signal);
        EXPECT_LT(std::chrono::steady_clock::now() - sent, stopBound) << "SIG" << signalName(signal);
        EXPECT_EQ(run.settingsFile(), before);
    }
}

} // namespace
