#pragma once

#include "tests/e2e/harness/Process.h"
#include "tests/e2e/harness/SaverHome.h"
#include "tests/e2e/harness/XServer.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace e2e {

// One run of the real program under a private X server, with a home and a
// data root of its own.
class SaverRun : public SaverHome {
public:
    explicit SaverRun(std::vector<ScreenSize> monitors = {{640, 480}});

    XServer& x() { return *x_; }
    Process& start(const std::vector<std::string>& arguments,
                   const std::map<std::string, std::string>& environment = {});
    Process& process() { return *process_; }

    // Waits until the pixel shows the colour; false after the time.
    bool waitForPixel(int x, int y, std::uint32_t colour, std::chrono::milliseconds timeout = std::chrono::seconds(20));

private:
    std::unique_ptr<XServer> x_;
    std::unique_ptr<Process> process_;
};

} // namespace e2e
