#include "tests/e2e/harness/ColourDistance.h"
#include "tests/e2e/harness/SaverRun.h"
#include "tests/e2e/harness/ShownWindows.h"
#include "tests/support/SettingsText.h"
#include "tools/writer/PhotoWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

using namespace std::chrono_literals;

namespace {

using testing_support::settingsLines;
using testing_support::settingsValue;

constexpr int screenWidth = 640;
constexpr int screenHeight = 480;
// 1600 x 600, fitted to 640 x 480: 640 x 240 from y = 120, the default black background above and below.
constexpr int photoWidth = 1600;
constexpr int photoHeight = 600;
constexpr std::uint32_t jpegGreen = 0x00C000;
constexpr std::uint32_t heicBlue = 0x0000C0;
constexpr std::uint32_t pngRed = 0xC00000;
// The lossy kinds may stray a little in each channel.
constexpr int tolerance = 12;

platform::PhotoPixelSource flat(std::uint32_t colour)
{
    return [colour](int, int) { return 0xFF000000u | colour; };
}

// The photos window of the real program ("--options") under a private X server, driven from the keyboard by its
// accelerators, as a user would.
class PhotoOptionsEndToEnd : public ::testing::Test {
protected:
    PhotoOptionsEndToEnd() : run({{screenWidth, screenHeight}}) {}

    bool waitShown(const std::string& title, bool wanted)
    {
        return run.x().waitFor([&] { return e2e::windowShown(run.x().display(), title) == wanted; }, 20s);
    }
    // The window gets the focus, then the keys are typed as on a keyboard. The search walks every window, and one
    // may go while it does (the preview's saver restarting in its pane): then it searches again.
    void keys(const std::string& title, const std::vector<std::string>& typed, const char* command = "key")
    {
        const bool focused = run.x().waitFor(
            [&] {
                try {
                    run.x().xdotool(
                        {"search", "--onlyvisible", "--name", "^" + title + "$", "windowfocus", "--sync", "%1"});
                    return true;
                } catch (const std::exception&) {
                    return false;
                }
            },
            20s);
        ASSERT_TRUE(focused) << "the window \"" << title << "\" could not be focused";
        std::vector<std::string> typing{command, "--delay", "100"};
        typing.insert(typing.end(), typed.begin(), typed.end());
        run.x().xdotool(typing);
    }
    // The count line (or the hint under it) as the window shows it now: reached by Tab from the seconds (Alt+R),
    // selected whole, read back from the X selection.
    std::string shownLine(const std::string& title, bool hint)
    {
        std::vector<std::string> typed{"alt+r", "Tab"};
        if (hint)
            typed.emplace_back("Tab");
        typed.emplace_back("ctrl+a");
        keys(title, typed);
        const std::string command = "DISPLAY=" + run.x().display() + " xsel --output --primary";
        std::string text;
        if (FILE* selection = ::popen(command.c_str(), "r")) {
            char buffer[256];
            while (std::fgets(buffer, sizeof buffer, selection))
                text += buffer;
            ::pclose(selection);
        }
        return text;
    }
    bool waitForLine(const std::string& title, bool hint, const std::string& wanted)
    {
        std::string last;
        const bool came = run.x().waitFor([&] { return (last = shownLine(title, hint)) == wanted; }, 20s);
        EXPECT_TRUE(came) << "the window shows \"" << last << "\", not \"" << wanted << "\"";
        return came;
    }
    void ended()
    {
        const auto code = run.process().waitForExit(20s);
        ASSERT_TRUE(code) << "the window did not close";
        EXPECT_EQ(*code, 0);
    }
    std::filesystem::path home() const { return run.homeEnvironment().at("HOME"); }

    e2e::SaverRun run;
};

TEST_F(PhotoOptionsEndToEnd, ANewUserPicksTheirPhotosTicksTheKindsAndTheSaverShowsThemFitted)
{
    const std::filesystem::path photos = home() / "Fotky";
    std::filesystem::create_directories(photos);
    std::ofstream(photos / "a.jpg") << platform::encodeJpeg(photoWidth, photoHeight, flat(jpegGreen));
    std::ofstream(photos / "b.heic") << platform::encodeHeif(photoWidth, photoHeight, flat(heicBlue),
                                                             platform::HeifCodec::Hevc);
    // A kind left unticked: never shown.
    std::ofstream(photos / "c.png") << platform::encodePng(photoWidth, photoHeight, flat(pngRed));

    run.start({"--options"}, {{"LANG", "C"}, {"LC_ALL", ""}, {"LANGUAGE", ""}});
    ASSERT_TRUE(waitShown("Photos and effects", true)) << "the window did not come up in English";
    keys("Photos and effects", {"alt+c"}); // "Choose..."
    ASSERT_TRUE(waitShown("Picture folder", true)) << "the folder picker did not come up";
    keys("Picture folder", {photos.string()}, "type");
    keys("Picture folder", {"Return"});
    ASSERT_TRUE(waitShown("Picture folder", false)) << "the picker did not close";
    // No kind ticked: the default mask's bitmaps, none here, and the kinds the folder holds.
    keys("Photos and effects", {"alt+b"});
    waitForLine("Photos and effects", false, "0 pictures in h:\\fotky");
    waitForLine("Photos and effects", true,
                "1 JPEG file: tick JPEG to show it\n1 PNG file: tick PNG to show it\n"
                "1 HEIC/HEIF file: tick HEIC/HEIF to show it");
    keys("Photos and effects", {"alt+j", "alt+h", "alt+f"}); // JPEG, HEIC/HEIF, Fit
    waitForLine("Photos and effects", false, "2 pictures in h:\\fotky");
    keys("Photos and effects", {"alt+s"}); // Save
    ended();

    const auto lines = settingsLines(run.settingsFile());
    EXPECT_EQ(settingsValue(lines, "Path"), "h:\\fotky") << "the old dialog's form of a folder below the home";
    EXPECT_EQ(settingsValue(lines, "Mask"), "*.jpg;*.jpeg;*.heic;*.heif");
    EXPECT_EQ(settingsValue(lines, "Fit"), "1");
    EXPECT_EQ(settingsValue(lines, "BackGround"), "(missing)") << "a key the window does not show";

    run.start({"/s"});
    bool sawPng = false;
    const auto showsFitted = [&](std::uint32_t colour) {
        return run.x().waitFor(
            [&] {
                const std::uint32_t middle = run.x().pixel(320, 240);
                sawPng = sawPng || e2e::channelDistance(middle, pngRed) <= tolerance;
                return e2e::channelDistance(middle, colour) <= tolerance &&
                       e2e::channelDistance(run.x().pixel(320, 130), colour) <= tolerance &&
                       run.x().pixel(320, 420) == 0x000000 && run.x().pixel(320, 100) == 0x000000;
            },
            30s);
    };
    EXPECT_TRUE(showsFitted(jpegGreen)) << "the JPEG did not show fitted";
    EXPECT_TRUE(showsFitted(heicBlue)) << "the HEIC did not show fitted";
    EXPECT_TRUE(showsFitted(jpegGreen)) << "the show did not come round again";
    EXPECT_FALSE(sawPng) << "a kind left unticked showed";
}

// The old dialog's file: Cancel leaves it as it is, Save keeps its lines where they are.
TEST_F(PhotoOptionsEndToEnd, InCzechCancelWritesNothingAndSaveKeepsTheOldDialogsLines)
{
    const std::vector<std::string> oldLines{"BackGround=16711680", "Delay=10", "Path=c:\\obrazky", "Time=0",
                                            "LastUpdate=12/19/98, 9:05:07 pm"};
    std::filesystem::create_directories(run.driveC() / "Obrazky");
    run.settings(oldLines);
    const std::string original = run.settingsFile();
    const std::map<std::string, std::string> czech{{"LANG", "cs_CZ.UTF-8"}, {"LC_ALL", ""}, {"LANGUAGE", ""}};

    run.start({"--options"}, czech);
    ASSERT_TRUE(waitShown("Fotky a efekty", true)) << "the window did not come up in Czech";
    keys("Fotky a efekty", {"alt+z", "Escape"}); // "Zmenšit na obrazovku", then Storno
    ended();
    EXPECT_EQ(run.settingsFile(), original);

    run.start({"--options"}, czech);
    ASSERT_TRUE(waitShown("Fotky a efekty", true));
    keys("Fotky a efekty", {"alt+j", "alt+u"}); // JPEG, "Uložit"
    ended();
    const auto lines = settingsLines(run.settingsFile());
    ASSERT_GE(lines.size(), oldLines.size() + 1);
    EXPECT_EQ(lines[0], "[Setup]");
    for (std::size_t line = 0; line + 1 < oldLines.size(); ++line)
        EXPECT_EQ(lines[line + 1], oldLines[line]) << "line " << line + 1;
    EXPECT_EQ(settingsValue(lines, "Mask"), "*.bmp;*.ico;*.wmf;*.jpg;*.jpeg");
    EXPECT_NE(settingsValue(lines, "LastUpdate"), oldLines.back()) << "the save's time";
}

} // namespace
