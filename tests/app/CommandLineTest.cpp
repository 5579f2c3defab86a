#include "tests/e2e/harness/Process.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Outcome {
    int code;
    std::string out;
    std::string err;
};

std::string quoted(const std::string& text) { return "'" + text + "'"; }

// Runs the real program outside any display session: no DISPLAY, no Wayland,
// Qt left to choose its platform, unless `environment` sets them again
// ("NAME=value" words for env). Home and data root are the test's own.
class CommandLine : public ::testing::Test {
protected:
    Outcome run(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {})
    {
        std::string command = "exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM";
        command += " HOME=" + quoted(home.path().string());
        command += " XDG_DATA_HOME=" + quoted(dataHome().string());
        for (const auto& variable : environment)
            command += " " + quoted(variable);
        command += " " + quoted(SCREENSA_EXECUTABLE);
        for (const auto& argument : arguments)
            command += " " + quoted(argument);
        command += " >" + quoted(output("out").string()) + " 2>" + quoted(output("err").string());
        const int code = e2e::run({"/bin/sh", "-c", command});
        return {code, read(output("out")), read(output("err"))};
    }

    std::filesystem::path dataHome() const { return home.path() / "data"; }

    testing_support::TempFolder home;

private:
    std::filesystem::path output(const char* name) const { return home.path() / name; }
    static std::string read(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

// Without a display: had the program started Qt, it would have failed.
TEST_F(CommandLine, HelpPrintsTheModesAndTheirArgumentsAndStartsNothing)
{
    const Outcome help = run({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.out.rfind("Usage: screensa ", 0), 0u) << help.out;
    for (const char* argument : {"/s", "/c, /C", "-root, --root", "XSCREENSAVER_WINDOW", "-window-id ID",
                                 "--window-id ID", "--window-id=ID", "--help", "--version", "VAZOVOZ.INI"})
        EXPECT_NE(help.out.find(argument), std::string::npos) << argument << " is missing from:\n" << help.out;
    // It fits a terminal of 80 columns.
    for (std::size_t start = 0, end = 0; start < help.out.size(); start = end + 1) {
        end = help.out.find('\n', start);
        EXPECT_LE(help.out.substr(start, end - start).size(), 79u) << help.out.substr(start, end - start);
    }
    EXPECT_FALSE(std::filesystem::exists(dataHome() / "screensa")) << "--help made the data root";
}

TEST_F(CommandLine, VersionPrintsTheProjectsVersionWhichTheAboutBoxShowsToo)
{
    const Outcome version = run({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.err, "");
    EXPECT_EQ(version.out, "screensa " SCREENSA_PROJECT_VERSION "\n");

    std::ifstream form(SCREENSA_ABOUT_BOX_FORM);
    const std::string description{std::istreambuf_iterator<char>(form), std::istreambuf_iterator<char>()};
    EXPECT_NE(description.find("<string>verze " SCREENSA_PROJECT_VERSION "</string>"), std::string::npos)
        << "the About box shows another version than the project's";
}

// Every run that needs the display ends with one line and exit code 1
// instead of Qt's abort, and makes nothing.
TEST_F(CommandLine, WithoutADisplayEveryRunSaysSoInOneLineAndEndsWithOne)
{
    const std::string line =
        "screensa: cannot open the display; run it inside an X or Wayland session, or set DISPLAY or "
        "WAYLAND_DISPLAY\n";
    const struct {
        std::vector<std::string> arguments;
        std::vector<std::string> environment;
    } cases[] = {
        {{}, {}},
        {{"/s"}, {}},
        {{"/c"}, {"QT_QPA_PLATFORM=xcb"}},
        {{"-root"}, {"DISPLAY="}},
        {{"-root"}, {"XSCREENSAVER_WINDOW=0x400008"}},
        {{"/s", "--help"}, {}},
        {{"-help"}, {}},
        {{"-h"}, {}},
        {{"--HELP"}, {}},
        // A display that is set but has no server (no test's server has this number).
        {{"/s"}, {"DISPLAY=:4093"}},
        {{"/c"}, {"DISPLAY=:4093", "QT_QPA_PLATFORM=xcb"}},
        // A Wayland session whose compositor does not answer leaves the X display, which is not there either.
        {{"/s"}, {"WAYLAND_DISPLAY=screensa-no-such-compositor"}},
        {{"/c"}, {"WAYLAND_DISPLAY=screensa-no-such-compositor", "XDG_RUNTIME_DIR=/tmp"}},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const auto& argument : c.arguments)
            shown += "[" + argument + "]";
        for (const auto& variable : c.environment)
            shown += " " + variable;
        const Outcome outcome = run(c.arguments, c.environment);
        EXPECT_EQ(outcome.code, 1) << shown;
        EXPECT_EQ(outcome.err, line) << shown;
        EXPECT_EQ(outcome.out, "") << shown;
    }
    EXPECT_FALSE(std::filesystem::exists(dataHome() / "screensa")) << "a run without a display made the data root";
}

TEST_F(CommandLine, HelpNamesEverySaverOption)
{
    const Outcome help = run({"--help"});
    for (const char* option :
         {"-fit", "-no-fit", "-fill", "-no-fill", "-shuffle", "-subfolders", "-caption", "-every-monitor", "-fade MS",
          "-delay S", "-mask TEXT", "-folder PATH", "X11 and Wayland"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option << " is missing from:\n" << help.out;
}

// A bad option ends the run before the display is asked for, like a bad window id.
TEST_F(CommandLine, ABadOptionIsOneLineAndExitTwoBeforeTheDisplay)
{
    const struct {
        std::vector<std::string> arguments;
        const char* line;
    } cases[] = {
        {{"-root", "-fade", "slow"}, "screensa: -fade: \"slow\" is no number of milliseconds from 0 to 5000\n"},
        {{"/s", "--delay"}, "screensa: --delay needs a value\n"},
        {{"-mask", ";"}, "screensa: -mask: \";\" names no pattern\n"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = run(c.arguments);
        EXPECT_EQ(outcome.code, 2) << c.line;
        EXPECT_EQ(outcome.err, c.line);
        EXPECT_EQ(outcome.out, "");
    }
    // Good options leave the run to fail for want of a display, as without them.
    EXPECT_EQ(run({"-root", "-fit", "--mask=jpg", "-fade", "300"}).code, 1);
    EXPECT_FALSE(std::filesystem::exists(dataHome() / "screensa")) << "a refused run made the data root";
}

} // namespace
