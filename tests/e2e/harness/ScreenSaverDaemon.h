#pragma once

#include "tests/e2e/harness/Process.h"
#include "tests/e2e/harness/XServer.h"
#include "tests/support/TempFolder.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// The saver's entry in XScreenSaver's "programs:" list, taken from the README (the line with a quoted
// label), so that the tests run what users are told to write.
struct ProgramsEntry {
    std::string line;    // "\"Glimův stmívač\"  screensa -root"
    std::string label;   // "Glimův stmívač"
    std::string command; // "screensa -root"
    static ProgramsEntry fromReadme();
};

// How one copy of the saver ended.
struct SaverEnd {
    int exitCode;
    // Seconds from the daemon's stop signal to the end; none when the saver
    // had ended before a signal came.
    std::optional<double> secondsAfterStop;
};

// The real XScreenSaver daemon on a private X server, whose one program is the README's entry. It runs
// no saver as root, so under root it runs as "nobody", with a home it can read but not write.
// "screensa" on its PATH starts the program under test through a recorder of its pid and its end.
class ScreenSaverDaemon {
public:
    enum class LeakCheck { AtExit, Off };

    // settings: the saver's "[Setup]" lines, or none for no settings file at all. LeakCheck::Off spares the saver
    // the leak scan at exit, which takes seconds on a busy machine, for a test that times how fast the saver ends.
    // options: what follows the README's command in the daemon's programs: entry.
    ScreenSaverDaemon(XServer& x, const std::optional<std::vector<std::string>>& settings,
                      LeakCheck leaks = LeakCheck::AtExit, const std::string& options = "");
    ~ScreenSaverDaemon();
    ScreenSaverDaemon(const ScreenSaverDaemon&) = delete;
    ScreenSaverDaemon& operator=(const ScreenSaverDaemon&) = delete;

    void picture(const std::filesystem::path& relative, int width, int height, std::uint32_t colour);
    // A file of the given bytes below drive C.
    void file(const std::filesystem::path& relative, const std::string& bytes);

    // Starts the daemon and waits until it answers.
    void start();
    // xscreensaver-command -activate / -deactivate.
    void activate();
    void deactivate();

    // How many copies of the saver the daemon started, and how those that
    // have ended did so.
    int copiesStarted() const;
    std::vector<SaverEnd> ends() const;
    // The commands the daemon has given its screens' windows (WM_COMMAND):
    // what it runs, without the label.
    std::vector<std::string> runningCommands() const;

private:
    void command(const std::string& request);
    std::filesystem::path driveC() const;

    XServer& x_;
    testing_support::TempFolder folder_;
    std::unique_ptr<Process> daemon_;
};

} // namespace e2e
