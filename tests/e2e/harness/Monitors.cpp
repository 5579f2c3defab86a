#include "tests/e2e/harness/Monitors.h"

#include <stdexcept>
#include <string>

namespace e2e {

void splitIntoMonitors(const XServer& x, const std::vector<ScreenSize>& monitors)
{
    int left = 0;
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const auto& monitor = monitors[i];
        // The first monitor takes the screen's one output, which otherwise
        // stays a monitor of its own over the whole screen.
        const std::string geometry = std::to_string(monitor.width) + "/300x" + std::to_string(monitor.height) +
                                     "/200+" + std::to_string(left) + "+0";
        const std::string output = i == 0 ? "screen" : "none";
        if (run({"xrandr", "--setmonitor", "monitor" + std::to_string(i), geometry, output},
                {{"DISPLAY", x.display()}}) != 0)
            throw std::runtime_error("xrandr --setmonitor failed");
        left += monitor.width;
    }
}

} // namespace e2e
