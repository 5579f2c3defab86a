#pragma once

#include "tests/e2e/Process.h"
#include "tests/e2e/SwaySession.h"
#include "tests/support/TempFolder.h"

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
class WaylandRun {
public:
    explicit WaylandRun(std::vector<OutputSpec> outputs = {{640, 480}});

    SwaySession& sway() { return sway_; }
    std::filesystem::path driveC() const;
    // "[Setup]" lines of the settings file, written as given.
    void settings(const std::vector<std::string>& lines);
    std::string settingsFile() const;
    // A 24-bit bitmap below drive C in one colour (0xRRGGBB).
    void picture(const std::filesystem::path& relative, int width, int height, std::uint32_t colour);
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
    testing_support::TempFolder home_;
    std::unique_ptr<Process> process_;
};

} // namespace e2e
