#pragma once

#include "tests/e2e/Process.h"
#include "tests/e2e/XServer.h"
#include "tests/support/TempFolder.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace e2e {

// The real XScreenSaver daemon on a private X server, with a configuration
// that lists the saver ("screensa -root") as its one program. The daemon runs
// no saver as root, so under root it runs as "nobody", with a home and a data
// root that it can read but not write. Each copy of the saver runs through a
// small wrapper that records its pid and, once it has ended, its exit code.
class ScreenSaverDaemon {
public:
    // settings: the "[Setup]" lines of the saver's settings file; pictures
    // are made below drive C with picture().
    ScreenSaverDaemon(XServer& x, const std::vector<std::string>& settings);
    ~ScreenSaverDaemon();
    ScreenSaverDaemon(const ScreenSaverDaemon&) = delete;
    ScreenSaverDaemon& operator=(const ScreenSaverDaemon&) = delete;

    void picture(const std::filesystem::path& relative, int width, int height, std::uint32_t colour);

    // Starts the daemon and waits until it answers.
    void start();
    // xscreensaver-command -activate / -deactivate.
    void activate();
    void deactivate();

    // How many copies of the saver the daemon started, and the exit codes of
    // those that have ended.
    int copiesStarted() const;
    std::vector<int> exitCodes() const;

private:
    void command(const std::string& request);
    std::filesystem::path driveC() const;

    XServer& x_;
    testing_support::TempFolder folder_;
    std::unique_ptr<Process> daemon_;
};

} // namespace e2e
