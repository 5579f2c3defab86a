#pragma once

#include "tests/e2e/harness/TestWindow.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

namespace e2e {

// Another program's window that keeps raising itself, as a clock in a raise loop or a notification does:
// override-redirect, so that no window manager has a say, in one colour.
class RaisingWindow {
public:
    RaisingWindow(const std::string& display, int x, int y, int width, int height, std::uint32_t colour,
                  std::chrono::milliseconds period);
    ~RaisingWindow();
    RaisingWindow(const RaisingWindow&) = delete;
    RaisingWindow& operator=(const RaisingWindow&) = delete;

    // Stops raising; the window stays where it is in the stacking.
    void stop();

private:
    TestWindow window_;
    std::atomic<bool> raising_{true};
    std::thread raiser_;
};

} // namespace e2e
