#include "tests/e2e/harness/ScreenColours.h"
#include "tests/e2e/harness/OutputPictures.h"
#include "tests/e2e/harness/WaylandRun.h"
#include "tests/support/SettingsText.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>

using namespace std::chrono_literals;

namespace {

using namespace e2e::colours;
const char* const setupCaption = "Glimův screensaver - konfigurace";
const char* const chooserCaption = "Zadejte cestu k obrázkům";
// The application title: the executable's name, its first letter as it is.
const char* const boxCaption = "screensa";

std::string quoted(const std::string& text) { return "'" + text + "'"; }

bool shown(e2e::WaylandRun& run, const char* title, bool wanted)
{
    return e2e::SwaySession::waitFor([&] { return run.sway().window(title).has_value() == wanted; }, 20s);
}

// A left click at a point of a window's own area, once sway has placed the window.
void click(e2e::WaylandRun& run, const char* title, int x, int y, int clicks = 1)
{
    const std::optional<e2e::WindowArea> area = run.sway().placedWindow(title);
    ASSERT_TRUE(area) << title << " was never placed and focused";
    run.sway().click(area->x + x, area->y + y, clicks);
}

// The exit codes that the exit recorder wrote into the folder.
std::vector<int> exitCodes(const std::filesystem::path& reports)
{
    std::vector<int> codes;
    for (const auto& entry : std::filesystem::directory_iterator(reports)) {
        std::ifstream in(entry.path());
        int code = -1;
        if (entry.path().extension() == ".exit" && in >> code)
            codes.push_back(code);
    }
    return codes;
}

// swayidle as the README has it, with a short timeout: the saver comes up
// once the session has been idle that long, and a key ends it with 0.
TEST(WaylandSession, SwayidleStartsTheSaverAfterItsTimeout)
{
    e2e::WaylandRun run;
    run.picture("PICS/a.bmp", 100, 80, green);
    run.settings({"BackGround=255", "Delay=100", "Path=c:\\pics", "Time=0"});
    const testing_support::TempFolder reports;
    const std::string saver = quoted(SCREENSA_EXIT_RECORDER) + " " + quoted(reports.path().string()) + " " +
                              quoted(SCREENSA_EXECUTABLE) + " /s";
    const auto started = std::chrono::steady_clock::now();
    e2e::Process idle("swayidle", {"-w", "timeout", "2", saver}, run.environment());

    // Full screen, not a window of the session.
    const auto pictureShown = [](const e2e::OutputImage& image) {
        return e2e::pictureCentred(image, 100, 80, green, red);
    };
    ASSERT_TRUE(run.waitForScreen(0, pictureShown)) << "swayidle did not start the saver over the whole output";
    EXPECT_GE(std::chrono::steady_clock::now() - started, 2s) << "the saver came before the timeout";
    run.sway().wtype({"-k", "a"});
    ASSERT_TRUE(e2e::SwaySession::waitFor([&] { return !exitCodes(reports.path()).empty(); }, 10s))
        << "a key did not end the saver";
    idle.stop();
    EXPECT_EQ(exitCodes(reports.path()), std::vector<int>{0});
}

// The settings dialog and the folder chooser are ordinary windows of the
// session: "Nalistovat..." opens the chooser, "Vybrat" hands back the folder
// opened, and "Zavřít a uložit" saves it.
TEST(WaylandSession, TheSettingsDialogSavesTheFolderChosenInTheChooser)
{
    e2e::WaylandRun run;
    run.picture("Pics/a.bmp", 20, 20, 0x00C000);
    run.picture("Pics/Zima/b.bmp", 20, 20, 0x0000C0);
    run.settings({"Path=c:\\pics"});
    run.start({"/c"});
    ASSERT_TRUE(shown(run, setupCaption, true)) << "the settings dialog did not come up as a window";
    click(run, setupCaption, 8 + 52, 64 + 8); // "Nalistovat..."
    ASSERT_TRUE(shown(run, chooserCaption, true)) << "the folder chooser did not come up as a window";

    // The folder list shows c:\, pics (open) and zima, 16 pixels a line, from
    // the top of the list at 160, 8; a double click on zima opens it.
    click(run, chooserCaption, 160 + 50, 8 + 2 + 2 * 16 + 8, 2);
    click(run, chooserCaption, 120 + 44, 144 + 12); // "Vybrat"
    ASSERT_TRUE(shown(run, chooserCaption, false)) << "the chooser did not close";
    click(run, setupCaption, 104 + 44, 152 + 12); // "Zavřít a uložit"
    const auto code = run.exitWithin(20s);
    ASSERT_TRUE(code) << "the program did not end";
    EXPECT_EQ(*code, 0);
    EXPECT_EQ(testing_support::settingsValue(testing_support::settingsLines(run.settingsFile()), "Path"),
              "c:\\pics\\zima");
}

// What the program asked of the compositor (WAYLAND_DEBUG's log): whether the
// window with the one title was made the child of the window with the other.
bool childOf(const std::string& log, const std::string& child, const std::string& parent)
{
    const auto toplevelTitled = [&log](const std::string& title) {
        std::smatch found;
        const std::regex titled(R"((xdg_toplevel@\d+)\.set_title\(")" + title + R"("\))");
        return std::regex_search(log, found, titled) ? found[1].str() : std::string();
    };
    const std::string childToplevel = toplevelTitled(child);
    const std::string parentToplevel = toplevelTitled(parent);
    return !childToplevel.empty() && !parentToplevel.empty() &&
           log.find(childToplevel + ".set_parent(" + parentToplevel + ")") != std::string::npos;
}

// A box that the chooser raises (a folder gone since it was listed) is the
// chooser's child, which the compositor keeps above it.
TEST(WaylandSession, AnErrorBoxIsTheChildOfTheWindowThatRaisedIt)
{
    e2e::WaylandRun run;
    std::filesystem::create_directories(run.driveC() / "Pics" / "Zima");
    run.settings({"Path=c:\\pics"});
    const testing_support::TempFolder logs;
    const std::string log = (logs.path() / "wayland.log").string();
    auto environment = run.environment();
    environment["WAYLAND_DEBUG"] = "client";
    e2e::Process program("/bin/sh", {"-c", "exec \"$0\" /c 2>" + quoted(log), SCREENSA_EXECUTABLE}, environment);
    ASSERT_TRUE(shown(run, setupCaption, true)) << "the settings dialog did not come up as a window";
    click(run, setupCaption, 8 + 52, 64 + 8); // "Nalistovat..."
    ASSERT_TRUE(shown(run, chooserCaption, true)) << "the folder chooser did not come up as a window";

    std::filesystem::remove(run.driveC() / "Pics" / "Zima");
    // c:\, pics (open) and zima: a double click on zima, which is gone.
    click(run, chooserCaption, 160 + 50, 8 + 2 + 2 * 16 + 8, 2);
    ASSERT_TRUE(shown(run, boxCaption, true)) << "no box for the folder that went";
    EXPECT_TRUE(childOf(testing_support::readFile(log), boxCaption, chooserCaption))
        << "the box does not name the chooser as its parent";
    program.stop();
}

} // namespace
