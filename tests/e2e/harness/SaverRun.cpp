/*
 * Puts the program under test on a private X server and reads its picture back as pixels; the
 * server exists from construction on, while process() and its result need start() to have run
 * first.
 */
#include "tests/e2e/harness/SaverRun.h"

namespace e2e {

SaverRun::SaverRun(std::vector<ScreenSize> monitors) : x_(std::make_unique<XServer>(std::move(monitors))) {}

Process& SaverRun::start(const std::vector<std::string>& arguments,
                         const std::map<std::string, std::string>& environment)
{
    auto merged = environmentOver(x_->environment());
    // The caller's variables go in last, so they win over the display's and the home's.
    for (const auto& [name, value] : environment)
        merged[name] = value;
    process_ = std::make_unique<Process>(SCREENSA_EXECUTABLE, arguments, merged);
    return *process_;
}

bool SaverRun::waitForPixel(int x, int y, std::uint32_t colour, std::chrono::milliseconds timeout)
{
    return x_->waitFor([&] { return x_->pixel(x, y) == colour; }, timeout);
}

} // namespace e2e
