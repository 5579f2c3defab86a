// The options window's preview pane: the real saver drawing in the pane's own window, restarted with new
// arguments, ended with the pane, never ended by input over it.
#include "tests/e2e/harness/SaverRun.h"
#include "tests/e2e/harness/ScreenColours.h"
#include "tests/e2e/harness/ShownWindows.h"
#include "tests/e2e/harness/WindowReader.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

using namespace e2e::colours;

// The saver's command line, word by word.
std::vector<std::string> commandLineOf(pid_t process)
{
    // The kernel separates the words with zero bytes, so a word may hold spaces. For a process
    // that has gone the list comes back empty.
    std::ifstream file("/proc/" + std::to_string(process) + "/cmdline", std::ios::binary);
    std::vector<std::string> words;
    for (std::string word; std::getline(file, word, '\0');)
        words.push_back(word);
    return words;
}

// The state letter follows the program's name in brackets. The name may itself hold brackets or
// spaces, hence the search for the last one: "12 (a) b) Z 1" gives Z.
bool gone(pid_t process)
{
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    std::string line;
    // Ended and reaped, or ended and not yet reaped.
    return !std::getline(stat, line) || line.substr(line.rfind(')') + 2, 1) == "Z";
}

// The pane's host: the window at its place, the saver it runs found among its children.
class SaverPreview : public ::testing::Test {
protected:
    // A 100 x 80 picture on red: centred in the 240 x 180 pane, from (70, 50).
    SaverPreview()
    {
        run.picture("PICS/a.bmp", 100, 80, green);
        run.settings({"BackGround=255", "Delay=100", "Path=c:\\pics", "Time=0"});
    }

    // The host is null if the test failed before starting it, and no longer runs if the test
    // already sent "quit".
    ~SaverPreview() override
    {
        if (host && host->running()) {
            send("quit");
            host->waitForExit(20s);
        }
    }

    void startHost(const std::string& saver = SCREENSA_EXECUTABLE)
    {
        // The FIFO must exist before the host starts: the host opens it without creating it and
        // exits with 2 on failure.
        const fs::path fifo = folder.path() / "commands";
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        host = std::make_unique<e2e::Process>(SCREENSA_PREVIEW_HOST, std::vector<std::string>{saver, fifo.string()},
                                              run.environmentOver(run.x().environment()));
        // Opened both ways, so that it neither waits for the host nor ends when the host goes.
        commands.open(fifo, std::ios::in | std::ios::out);
        // The host shows its window after it has opened the FIFO and set up its reader, so
        // commands may follow from here on.
        ASSERT_TRUE(run.x().waitFor([&] { return reader.find("Preview host") != 0; }, 20s)) << "no host window";
    }

    // The host acts on whole lines, and endl both ends the line and flushes it out of the stream's
    // buffer.
    void send(const std::string& line) { commands << line << std::endl; }

    // The pane's pixel at (x, y), read from the screen.
    std::uint32_t pane(int x, int y)
    {
        // The host puts its pane at (50, 50) in the window, so pane(70, 50) is the window's (120,
        // 100). The place is looked up anew at each call.
        const auto window = reader.area(reader.find("Preview host"));
        return run.x().pixel(window.x + 50 + x, window.y + 50 + y);
    }

    bool showsTheSaver()
    {
        // The picture spans columns 70 to 169 and rows 50 to 129. Its two opposite corners, the
        // pixels just beside them and two corners of the pane fix both its place and the pane's
        // filling.
        return pane(70, 50) == green && pane(169, 129) == green && pane(69, 50) == red && pane(170, 129) == red &&
               pane(239, 179) == red && pane(0, 179) == red;
    }

    // The one saver the host runs now, 0 while it runs none or more.
    pid_t saver()
    {
        std::vector<pid_t> children;
        // The kernel lists children by the thread that started them, so the lists of the host's
        // threads are put together.
        for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(host->pid()) + "/task")) {
            std::ifstream file(task.path() / "children");
            std::copy(std::istream_iterator<pid_t>(file), std::istream_iterator<pid_t>(), std::back_inserter(children));
        }
        // A child forked but not yet the saver still has the host's command line.
        std::erase_if(children, [](pid_t child) {
            const auto line = commandLineOf(child);
            return gone(child) || line.size() < 2 || line[1] != "-window-id";
        });
        // While an old and a new saver overlap this is 0, so a caller that waits for a process id
        // gets one that runs alone.
        return children.size() == 1 ? children.front() : 0;
    }

    pid_t waitForSaver()
    {
        pid_t found = 0;
        // The last try leaves its result in found, so a timeout returns 0.
        run.x().waitFor([&] { return (found = saver()) != 0; }, 20s);
        return found;
    }

    bool waitUntilGone(pid_t process)
    {
        return run.x().waitFor([&] { return gone(process); }, 20s);
    }

    // Declared first because the reader needs its display, and destroyed last, after the host that
    // draws on it.
    e2e::SaverRun run;
    e2e::WindowReader reader{run.x().display()};
    testing_support::TempFolder folder;
    std::unique_ptr<e2e::Process> host;
    std::fstream commands;
};

TEST_F(SaverPreview, ShowsTheSaverInThePaneAndRestartsItWithNewArguments)
{
    startHost();
    ASSERT_TRUE(run.x().waitFor([&] { return showsTheSaver(); }, 30s)) << "the saver does not show in the pane";
    const pid_t first = waitForSaver();
    ASSERT_NE(first, 0);
    const auto firstLine = commandLineOf(first);
    ASSERT_EQ(firstLine.size(), 3u);
    EXPECT_EQ(firstLine[1], "-window-id");

    // The host splits the line at blanks, so the mask with its semicolon arrives as one word.
    send("arguments -shuffle -mask *.bmp;*.jpg");
    pid_t second = 0;
    ASSERT_TRUE(run.x().waitFor([&] { return (second = saver()) != 0 && second != first; }, 20s))
        << "no new saver for the new arguments";
    EXPECT_TRUE(gone(first)) << "the old saver still runs beside the new one";
    const auto secondLine = commandLineOf(second);
    // The same window id as before: the new saver draws in the same native window, with the new
    // words added after it.
    EXPECT_EQ(secondLine,
              (std::vector<std::string>{firstLine[0], "-window-id", firstLine[2], "-shuffle", "-mask", "*.bmp;*.jpg"}));
    EXPECT_TRUE(run.x().waitFor([&] { return showsTheSaver(); }, 30s)) << "the new saver does not show";
}

TEST_F(SaverPreview, InputOverThePaneEndsNeitherTheSaverNorTheWindow)
{
    startHost();
    ASSERT_TRUE(run.x().waitFor([&] { return showsTheSaver(); }, 30s));
    const pid_t shown = waitForSaver();
    ASSERT_NE(shown, 0);
    const auto window = reader.area(reader.find("Preview host"));
    // Six movements, from (60, 60) to (235, 185) in the window, stay within the pane, which ends
    // at (289, 229). Full screen, the fourth would end the saver.
    for (int step = 0; step < 6; ++step)
        run.x().xdotool(
            {"mousemove", std::to_string(window.x + 60 + 35 * step), std::to_string(window.y + 60 + 25 * step)});
    run.x().xdotool({"click", "1"});
    run.x().xdotool({"key", "a"});
    // Passes by running out of time: a saver that ended, or was replaced by another, would make
    // the condition true.
    EXPECT_FALSE(run.x().waitFor([&] { return saver() != shown; }, 1500ms)) << "input over the pane ended the saver";
    EXPECT_TRUE(host->running());
    EXPECT_TRUE(showsTheSaver());
}

TEST_F(SaverPreview, TheSaverEndsWithThePaneHiddenOrGone)
{
    startHost();
    ASSERT_TRUE(run.x().waitFor([&] { return showsTheSaver(); }, 30s));
    const pid_t first = waitForSaver();
    ASSERT_NE(first, 0);
    send("hide");
    EXPECT_TRUE(waitUntilGone(first)) << "the saver outlived its hidden pane";

    send("show");
    const pid_t second = waitForSaver();
    ASSERT_NE(second, 0) << "no saver once the pane shows again";
    ASSERT_NE(second, first);
    ASSERT_TRUE(run.x().waitFor([&] { return showsTheSaver(); }, 30s));
    // Deletes the pane in the host but leaves its window open, so the host must outlive the saver.
    send("close");
    EXPECT_TRUE(waitUntilGone(second)) << "the saver outlived its pane";
    EXPECT_TRUE(host->running());

    send("quit");
    EXPECT_EQ(host->waitForExit(20s), 0);
}

TEST_F(SaverPreview, ASaverThatDoesNotStartLeavesThePaneEmptyAndSaysNothing)
{
    startHost((folder.path() / "no-such-saver").string());
    // With no saver to paint it the pane is black, which also tells it from the red of a running
    // one.
    ASSERT_TRUE(run.x().waitFor([&] { return pane(120, 90) == black; }, 20s));
    // A restart fails the same way.
    send("arguments -shuffle");
    EXPECT_FALSE(run.x().waitFor([&] { return pane(120, 90) != black; }, 1500ms));
    for (const auto& [x, y] : {std::pair{0, 0}, {70, 50}, {120, 90}, {239, 179}})
        EXPECT_EQ(pane(x, y), black) << x << ", " << y;
    EXPECT_TRUE(host->running());
    // A box would carry the program's name. The host gives the pane's own native window another
    // title, so that it is not found here instead.
    EXPECT_FALSE(e2e::windowShown(run.x().display(), "screensa_preview_host")) << "a box opened";
}

TEST(SaverPreviewSession, AnXSessionCanPreview)
{
    e2e::XServer x;
    // The host answers this option before it opens a window: 0 where a preview is possible, 3
    // where not.
    e2e::Process probe(SCREENSA_PREVIEW_HOST, {"--can-preview"}, x.environment());
    EXPECT_EQ(probe.waitForExit(20s), 0);
}

} // namespace
