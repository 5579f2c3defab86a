#pragma once

#include "tests/e2e/harness/Process.h"
#include "tests/e2e/harness/SaverHome.h"
#include "tests/e2e/harness/SwaySession.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// One run of the real program in a private sway session, with a home and a
// data root of its own.
class WaylandRun : public SaverHome {
public:
    explicit WaylandRun(std::vector<OutputSpec> outputs = {{640, 480}});

    SwaySession& sway() { return sway_; }
    // The environment the program runs with here: the session's, the home's.
    std::map<std::string, std::string> environment() const;

    Process& start(const std::vector<std::string>& arguments);
    Process& process() { return *process_; }
    // The exit code once the program has ended within the time, or nothing.
    std::optional<int> exitWithin(std::chrono::milliseconds timeout) { return process_->waitForExit(timeout); }

    // Whether the condition holds for a screenshot of the output within the time.
    bool waitForScreen(int output, const std::function<bool(const OutputImage&)>& condition,
                       std::chrono::milliseconds timeout = std::chrono::seconds(20));

private:
    SwaySession sway_;
    std::unique_ptr<Process> process_;
};

} // namespace e2e
