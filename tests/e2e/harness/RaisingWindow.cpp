#include "tests/e2e/harness/RaisingWindow.h"

namespace e2e {

RaisingWindow::RaisingWindow(const std::string& display, int x, int y, int width, int height, std::uint32_t colour,
                             std::chrono::milliseconds period)
    : window_(display, x, y, width, height, colour)
{
    // The window's connection is used by this thread alone from here on.
    raiser_ = std::thread([this, period] {
        while (raising_) {
            window_.raise();
            std::this_thread::sleep_for(period);
        }
    });
}

RaisingWindow::~RaisingWindow() { stop(); }

void RaisingWindow::stop()
{
    raising_ = false;
    if (raiser_.joinable())
        raiser_.join();
}

} // namespace e2e
