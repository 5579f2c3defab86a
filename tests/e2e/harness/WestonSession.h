#pragma once

#include "tests/e2e/harness/Process.h"
#include "tests/e2e/harness/XServer.h"
#include "tests/support/TempFolder.h"

#include <map>
#include <memory>
#include <string>

namespace e2e {

// A private weston (no layer shell; a panel along the top) on its X11 back-end: its output is a 640 x 480
// window at 0, 0 of an Xvfb of its own, read and driven there. As "nobody" under root; leaves nothing behind.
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
