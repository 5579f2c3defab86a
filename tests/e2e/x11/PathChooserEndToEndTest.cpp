#include "tests/e2e/harness/SaverRun.h"
#include "tests/e2e/harness/WindowReader.h"
#include "tests/support/SettingsText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

using namespace std::chrono_literals;

namespace {

const char* const SetupCaption = "^Glimův screensaver - konfigurace$";
const char* const ChooserCaption = "^Zadejte cestu k obrázkům$";

// The folder chooser of the real program, opened from a set-up run ("/c")
// under a private X server.
class PathChooserEndToEnd : public ::testing::Test {
protected:
    bool shown(const char* caption)
    {
        try {
            run.x().xdotool({"search", "--onlyvisible", "--name", caption});
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

    bool waitShown(const char* caption, bool wanted)
    {
        return run.x().waitFor([&] { return shown(caption) == wanted; }, 20s);
    }

    // Left clicks at a point of the window's client area.
    void click(const char* caption, int x, int y, int clicks = 1)
    {
        run.x().xdotool({"search", "--onlyvisible", "--name", caption, "mousemove", "--window", "%1", std::to_string(x),
                         std::to_string(y), "click", "--repeat", std::to_string(clicks), "--delay", "120", "1"});
    }

    e2e::SaverRun run;
};

struct Rgb {
    int red;
    int green;
    int blue;
};

bool dark(Rgb c) { return c.red < 0x60 && c.green < 0x60 && c.blue < 0x60; }
bool light(Rgb c) { return c.red > 0xC0 && c.green > 0xC0 && c.blue > 0xC0; }
bool stopRed(Rgb c) { return c.red > 0xB0 && c.green < 0x70 && c.blue < 0x70; }

// How many pixels (0xRRGGBB) of an area of the screen pass a test of their colour.
std::size_t countPixels(const std::vector<std::uint32_t>& pixels, bool (*test)(Rgb))
{
    std::size_t count = 0;
    for (const std::uint32_t pixel : pixels) {
        const Rgb colour{static_cast<int>(pixel >> 16), static_cast<int>((pixel >> 8) & 0xFF),
                         static_cast<int>(pixel & 0xFF)};
        count += test(colour) ? 1 : 0;
    }
    return count;
}

TEST_F(PathChooserEndToEnd, NalistovatOpensTheChooserAndVybratHandsBackTheFolderOpened)
{
    run.picture("Pics/a.bmp", 20, 20, 0x00C000);
    run.picture("Pics/Zima/b.bmp", 20, 20, 0x0000C0);
    run.settings({"Path=c:\\pics"});
    run.start({"/c"});
    ASSERT_TRUE(waitShown(SetupCaption, true)) << "the settings dialog did not come up";
    click(SetupCaption, 8 + 52, 64 + 8); // "Nalistovat..."
    ASSERT_TRUE(waitShown(ChooserCaption, true)) << "the folder chooser did not come up";

    // The folder list shows c:\, pics (open) and zima, 16 pixels a line, from
    // the top of the list at 160, 8; a double click on zima opens it.
    click(ChooserCaption, 160 + 50, 8 + 2 + 2 * 16 + 8, 2);
    click(ChooserCaption, 120 + 44, 144 + 12); // "Vybrat"
    ASSERT_TRUE(waitShown(ChooserCaption, false)) << "the chooser did not close";
    ASSERT_TRUE(shown(SetupCaption)) << "the settings dialog went with it";

    click(SetupCaption, 104 + 44, 152 + 12); // "Zavřít a uložit"
    const auto code = run.process().waitForExit(20s);
    ASSERT_TRUE(code) << "the program did not end";
    EXPECT_EQ(*code, 0);
    EXPECT_EQ(testing_support::settingsValue(testing_support::settingsLines(run.settingsFile()), "Path"),
              "c:\\pics\\zima");
}

// The error boxes that the chooser's own lists raise, read back from the
// screen: each stands over the chooser painted (its red stop icon, its text on
// the dialog's light ground, not a black rectangle), and its OK button answers
// it; the folder list is painted again afterwards.
TEST_F(PathChooserEndToEnd, ErrorBoxesRaisedByTheListsArePaintedOverTheChooserAndAnswered)
{
    const std::filesystem::path dataRoot = run.driveC().parent_path();
    std::filesystem::create_directories(run.driveC() / "Pics" / "Gone");
    std::filesystem::create_directories(dataRoot / "dosdevices");
    std::filesystem::create_symlink("../drive_c", dataRoot / "dosdevices" / "c:");
    // A drive without a medium: its link points at nothing.
    std::filesystem::create_symlink(dataRoot / "no-medium", dataRoot / "dosdevices" / "m:");
    run.settings({"Path=c:\\pics"});
    run.start({"/c"});
    ASSERT_TRUE(waitShown(SetupCaption, true)) << "the settings dialog did not come up";
    click(SetupCaption, 8 + 52, 64 + 8); // "Nalistovat..."
    ASSERT_TRUE(waitShown(ChooserCaption, true)) << "the folder chooser did not come up";

    e2e::WindowReader windows(run.x().display());
    const unsigned long chooser = windows.find("Zadejte cestu k obrázkům");
    ASSERT_NE(chooser, 0u);
    // The folder list's lines, 16 pixels high, from 160, 8 + 2.
    const auto lineY = [](int line) { return 8 + 2 + line * 16 + 8; };
    const struct {
        const char* what;
        std::function<void()> trigger;
    } cases[] = {
        {"a folder deleted after it was listed",
         [&] {
             std::filesystem::remove(run.driveC() / "Pics" / "Gone");
             click(ChooserCaption, 160 + 50, lineY(2), 2); // c:\, pics, gone
         }},
        {"a drive without a medium picked in the drive list",
         [&] {
             click(ChooserCaption, 160 + 70, 112 + 10); // opens the list: c:, m:
             click(ChooserCaption, 160 + 70, 112 + 10 + 20);
         }},
        {"a double click on that drive's root", [&] { click(ChooserCaption, 160 + 50, lineY(0), 2); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.trigger();
        // The box's caption is the application title.
        unsigned long box = 0;
        ASSERT_TRUE(run.x().waitFor([&] { return (box = windows.find("screensa")) != 0; }, 20s)) << "no box came up";
        const auto area = windows.area(box);
        std::vector<std::uint32_t> pixels;
        // Painting follows the mapping; give it its moment.
        const bool painted = run.x().waitFor(
            [&] {
                pixels = windows.pixels(area);
                return countPixels(pixels, stopRed) > 100 && countPixels(pixels, dark) > 20 &&
                       countPixels(pixels, light) > pixels.size() / 2;
            },
            20s);
        EXPECT_TRUE(painted) << "the box shows " << countPixels(pixels, stopRed) << " red, "
                             << countPixels(pixels, dark) << " dark and " << countPixels(pixels, light)
                             << " light pixels of " << pixels.size();
        // OK sits at the box's lower right.
        run.x().xdotool({"mousemove", "--window", std::to_string(box), std::to_string(area.width - 51),
                         std::to_string(area.height - 23), "click", "1"});
        ASSERT_TRUE(run.x().waitFor([&] { return !windows.viewable(box); }, 20s)) << "OK did not answer the box";
        // The folder list again: its white ground with at least one line on it.
        const auto chooserArea = windows.area(chooser);
        EXPECT_TRUE(run.x().waitFor(
            [&] {
                const auto list = windows.pixels({chooserArea.x + 161, chooserArea.y + 9, 143, 95});
                const std::size_t ground = countPixels(list, light);
                return ground > list.size() / 2 && list.size() - ground > 100;
            },
            20s))
            << "the folder list is not painted";
    }

    click(ChooserCaption, 216 + 44, 144 + 12); // "Storno"
    ASSERT_TRUE(waitShown(ChooserCaption, false));
    click(SetupCaption, 200 + 44, 152 + 12); // "Storno"
    const auto code = run.process().waitForExit(20s);
    ASSERT_TRUE(code) << "the program did not end";
    EXPECT_EQ(*code, 0);
}

} // namespace
