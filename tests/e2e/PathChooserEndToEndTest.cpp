#include "tests/e2e/SaverRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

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
        run.x().xdotool({"search", "--onlyvisible", "--name", caption, "mousemove", "--window", "%1",
                         std::to_string(x), std::to_string(y), "click", "--repeat", std::to_string(clicks),
                         "--delay", "120", "1"});
    }

    std::string settingsValue(const std::string& key)
    {
        std::istringstream in(run.settingsFile());
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.rfind(key + "=", 0) == 0)
                return line.substr(key.size() + 1);
        }
        return "(missing)";
    }

    e2e::SaverRun run;
};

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
    EXPECT_EQ(settingsValue("Path"), "c:\\pics\\zima");
}

} // namespace
