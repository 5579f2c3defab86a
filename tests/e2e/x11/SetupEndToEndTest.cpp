/*
 * Drives the settings dialog of the real program from outside, with xdotool as the user's hand.
 * Each test writes the settings file first, starts the program with "/c", waits for a window by
 * its caption and clicks at fixed points in it. What counts is the exit code and the text of the
 * settings file afterwards, so the file is read only once the process has ended.
 */
#include "tests/e2e/harness/SaverRun.h"
#include "tests/support/SettingsText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>

using namespace std::chrono_literals;

namespace {

const char* const SetupCaption = "^Glimův screensaver - konfigurace$";
const char* const AboutCaption = "^Autor$";

// The set-up run of the real program: "/c" under a private X server.
class SetupEndToEnd : public ::testing::Test {
protected:
    bool windowShown(const char* caption)
    {
        return run.x().waitFor(
            [&] {
                // xdotool's search fails while no visible window matches, and that arrives here as
                // an exception. Turned into false, it makes waitFor ask again.
                try {
                    run.x().xdotool({"search", "--onlyvisible", "--name", caption});
                    return true;
                } catch (const std::exception&) {
                    return false;
                }
            },
            20s);
    }

    // A left click at a point of the window's client area.
    void click(const char* caption, int x, int y)
    {
        // "%1" is the first window the search found, so x and y count from that window's corner,
        // wherever it stands on the screen.
        run.x().xdotool({"search", "--onlyvisible", "--name", caption, "mousemove", "--window", "%1", std::to_string(x),
                         std::to_string(y), "click", "1"});
    }

    e2e::SaverRun run;
};

TEST_F(SetupEndToEnd, SaveWritesTheFiveKeysAndEndsTheProgram)
{
    run.settings({"BackGround=255", "Delay=10", "Path=c:\\pics", "Time=0"});
    run.start({"/c"});
    ASSERT_TRUE(windowShown(SetupCaption)) << "the settings dialog did not come up";
    click(SetupCaption, 104 + 44, 152 + 12); // "Zavřít a uložit"
    const auto code = run.process().waitForExit(20s);
    ASSERT_TRUE(code) << "the program did not end";
    EXPECT_EQ(*code, 0);

    const auto lines = testing_support::settingsLines(run.settingsFile());
    // Stops the test here on a wrong count, since the lines below index up to lines[5].
    ASSERT_EQ(lines.size(), 6u) << run.settingsFile();
    EXPECT_EQ(lines[0], "[Setup]");
    EXPECT_EQ(lines[1], "BackGround=255");
    EXPECT_EQ(lines[2], "Delay=10");
    EXPECT_EQ(lines[3], "Path=c:\\pics");
    EXPECT_EQ(lines[4], "Time=0");
    // The value differs from run to run, so only its form is checked: two parts with a comma and a
    // blank between them.
    EXPECT_TRUE(std::regex_match(lines[5], std::regex(R"(LastUpdate=.+, .+)"))) << lines[5];
}

TEST_F(SetupEndToEnd, InformaceOpensTheAboutBoxAndStornoEndsWithoutWriting)
{
    run.settings({"Delay=10"});
    const std::string before = run.settingsFile();
    run.start({"/c"});
    ASSERT_TRUE(windowShown(SetupCaption));
    click(SetupCaption, 8 + 44, 152 + 12); // "Informace..."
    ASSERT_TRUE(windowShown(AboutCaption)) << "the About box did not come up";
    click(AboutCaption, 104 + 44, 168 + 12); // "OK"
    // The reverse of windowShown: the failed search is the success. Storno is clicked only after
    // the box has gone.
    ASSERT_TRUE(run.x().waitFor(
        [&] {
            try {
                run.x().xdotool({"search", "--onlyvisible", "--name", AboutCaption});
                return false;
            } catch (const std::exception&) {
                return true;
            }
        },
        20s))
        << "OK did not close the About box";

    click(SetupCaption, 200 + 44, 152 + 12); // "Storno"
    const auto code = run.process().waitForExit(20s);
    ASSERT_TRUE(code) << "the program did not end";
    EXPECT_EQ(*code, 0);
    EXPECT_EQ(run.settingsFile(), before);
}

} // namespace
