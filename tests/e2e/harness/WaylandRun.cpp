#include "tests/e2e/harness/WaylandRun.h"

namespace e2e {

WaylandRun::WaylandRun(std::vector<OutputSpec> outputs) : sway_(std::move(outputs)) {}

std::map<std::string, std::string> WaylandRun::environment() const
{
    auto merged = environmentOver(sway_.environment());
    // Qt's platform is the program's own choice.
    merged["QT_QPA_PLATFORM"] = "";
    // Qt's Wayland plugin leaks at exit through libwayland, which the fast
    // unwinder cannot follow back to Qt, where the suppressions would name it.
    merged["ASAN_OPTIONS"] = "detect_leaks=1:abort_on_error=0:fast_unwind_on_malloc=0";
    return merged;
}

Process& WaylandRun::start(const std::vector<std::string>& arguments)
{
    process_ = std::make_unique<Process>(SCREENSA_EXECUTABLE, arguments, environment());
    return *process_;
}

bool WaylandRun::waitForScreen(int output, const std::function<bool(const OutputImage&)>& condition,
                               std::chrono::milliseconds timeout)
{
    return SwaySession::waitFor([&] { return condition(sway_.screenshot(output)); }, timeout);
}

} // namespace e2e
