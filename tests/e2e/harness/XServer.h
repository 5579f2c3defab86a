#pragma once

#include "tests/e2e/harness/Process.h"
#include "tests/support/TempFolder.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <ctime>
#include <vector>

namespace e2e {

struct ScreenSize {
    int width;
    int height;
};

// A private X server (Xvfb) on a display number of its own, for one test. Several sizes give several
// screens, each with its own root (Xvfb's Xinerama would lay them all at 0, 0, one over the other).
// SCREENSA_E2E_WINDOW_MANAGER names a window manager (openbox) to run on it first, as on a desktop.
// The server ends last: a process the test started, directly or not, still running then fails the test.
class XServer {
public:
    explicit XServer(std::vector<ScreenSize> monitors = {{640, 480}});
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    const std::string& display() const { return display_; }
    // DISPLAY plus whatever the program under test needs to run here.
    std::map<std::string, std::string> environment() const;

    // The colour of one pixel of a screen's root window, as 0xRRGGBB.
    std::uint32_t pixel(int x, int y, int screen = 0) const;
    // A rectangle of a screen's root window read at one moment, row by row, as 0xRRGGBB.
    std::vector<std::uint32_t> pixels(int x, int y, int width, int height, int screen = 0) const;
    // Waits until the predicate holds for the screen (checked every 20 ms).
    bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) const;

    // The server killed (SIGKILL), as when it crashes under its clients; the
    // socket and lock file it leaves are cleared away. Nothing can be read
    // from it after this.
    void crash();

    // xdotool against this display.
    void xdotool(const std::vector<std::string>& arguments) const;

    // Whether a window manager runs on this server.
    bool hasWindowManager() const { return windowManager_ != nullptr; }
    // The window manager's program name ("openbox", "fluxbox"), empty without one.
    const std::string& windowManagerName() const { return windowManagerName_; }

private:
    void startWindowManager(const std::string& program);
    bool windowManagerReady() const;
    void expectNothingLeftBehind(bool serverKilled) const;

    // A file the server made (its socket, its lock file), told apart from a
    // later file of the same name.
    struct FileIdentity {
        std::string path;
        bool existed;
        dev_t device;
        ino_t inode;
        timespec changed;
        static FileIdentity of(const std::string& path);
        bool stillThere() const;
    };

    std::unique_ptr<Process> server_;
    std::unique_ptr<Process> windowManager_;
    std::string windowManagerName_;
    // A home of its own for a window manager that writes its settings there.
    std::optional<testing_support::TempFolder> windowManagerHome_;
    std::string display_;
    void* connection_ = nullptr; // Display*
    std::vector<FileIdentity> files_;
};

} // namespace e2e
