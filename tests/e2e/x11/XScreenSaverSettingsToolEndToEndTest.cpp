// The daemon's settings tool loads the saver's description: given in a private mount of its config folder, it
// reads it without an error and takes every option of the saver's programs: entry onto a widget of its own.
#include "tests/e2e/harness/Process.h"
#include "tests/e2e/harness/ScreenSaverDaemon.h"
#include "tests/e2e/harness/XServer.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

using namespace std::chrono_literals;

namespace {

namespace fs = std::filesystem;

constexpr const char* installedConfig = "/usr/share/xscreensaver/config";

std::vector<std::string> wordsOf(const std::string& text)
{
    std::istringstream in(text);
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

std::string readAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The commands the tool schedules as previews after it has read the saver's description.
std::vector<std::string> previewsAfterReading(const std::string& log)
{
    const auto read = log.find(std::string("reading ") + installedConfig + "/screensa.xml");
    std::vector<std::string> previews;
    if (read == std::string::npos)
        return previews;
    const std::string marker = "scheduling preview \"";
    for (auto at = log.find(marker, read); at != std::string::npos; at = log.find(marker, at + 1)) {
        const auto start = at + marker.size();
        previews.push_back(log.substr(start, log.find('"', start) - start));
    }
    return previews;
}

TEST(XScreenSaverSettingsTool, LoadsTheDescriptionAndTakesEveryOptionOntoItsWidgets)
{
    e2e::XServer x({{800, 600}});
    testing_support::TempFolder folder;
    const fs::path config = folder.path() / "config";
    fs::create_directories(config);
    for (const auto& entry : fs::directory_iterator(installedConfig))
        fs::copy_file(entry.path(), config / entry.path().filename());
    fs::copy_file(SCREENSA_XSCREENSAVER_DESCRIPTION, config / "screensa.xml", fs::copy_options::overwrite_existing);

    // Not in the order of the description's widgets, which the tool writes them back in.
    const std::string options =
        "-folder /tmp/fotky -shuffle -delay 20 -fade 300 -fit -mask jpg,jpeg,jpe -caption -every-monitor -subfolders";
    const e2e::ProgramsEntry entry = e2e::ProgramsEntry::fromReadme();
    folder.write("home/.xscreensaver", "mode: one\nselected: 0\nprograms: " + entry.line + " " + options + "\n");

    // Its own mount namespace (a user namespace too when not root) lets the tool see the folder in place of the
    // installed one, and no one else.
    const std::string unshare = ::geteuid() == 0 ? "unshare -m" : "unshare -mr";
    const fs::path log = folder.path() / "tool.log";
    auto environment = x.environment();
    environment["HOME"] = (folder.path() / "home").string();
    e2e::Process tool("/bin/sh",
                      {"-c",
                       "exec " + unshare + " sh -c 'mount --bind \"$0\" " + installedConfig +
                           " && exec xscreensaver-settings --debug' \"$0\" 2>\"$1\"",
                       config.string(), log.string()},
                      environment);

    const std::vector<std::string> given = wordsOf(entry.command + " " + options);
    std::vector<std::string> sortedGiven = given;
    std::sort(sortedGiven.begin(), sortedGiven.end());
    // A preview whose command the tool made again from its widgets: every option there, in the widgets' order.
    const auto remade = [&] {
        for (const std::string& preview : previewsAfterReading(readAll(log))) {
            std::vector<std::string> words = wordsOf(preview);
            if (words == given)
                continue;
            std::sort(words.begin(), words.end());
            if (words == sortedGiven)
                return true;
        }
        return false;
    };
    const bool tookEveryOption = x.waitFor(remade, 60s);
    const std::string text = readAll(log);
    EXPECT_TRUE(tookEveryOption) << "the tool did not make the saver's command from its widgets:\n" << text;
    EXPECT_EQ(text.find("parser error"), std::string::npos) << text;
    EXPECT_EQ(text.find("WARNING: screensa"), std::string::npos) << text;
    EXPECT_TRUE(tool.running()) << "the tool ended:\n" << text;
}

} // namespace
