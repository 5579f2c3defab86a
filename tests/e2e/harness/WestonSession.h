#pragma once

#include "tests/e2e/harness/Process.h"
#include "tests/e2e/harness/XServer.h"
#include "tests/support/TempFolder.h"

#include <map>
#include <memory>
#include <string>

namespace e2e {

// A private weston (no layer shell; its desktop shell's panel along the top
// of the output) on its X11 back-end: its one output is a 640 x 480 window
// at 0, 0 of an Xvfb of its own, read back with the X server's readers and
// driven with xdotool there. Runs as "nobody" under root; it leaves no
// process, socket or runtime folder behind.
class WestonSession {
public:
    static constexpr int width = 640;
    static constexpr int height = 480;

    WestonSession();
    ~WestonSession();
    WestonSession(const WestonSession&) = delete;
    WestonSession& operator=(const WestonSession&) = delete;

    XServer& x() { return x_; }
    // WAYLAND_DISPLAY and the runtime folder, for the programs run in it.
    std::map<std::string, std::string> environment() const;

private:
    testing_support::TempFolder folder_;
    XServer x_{{{800, 600}}};
    std::unique_ptr<Process> weston_;
    std::string socket_;
};

} // namespace e2e
