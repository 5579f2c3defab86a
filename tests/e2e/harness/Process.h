#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace e2e {

// A child process with arguments and extra environment variables. Stopped when the object goes: SIGTERM
// first so that it can clean up (an X server removes its socket), SIGKILL after a grace period. It also
// gets SIGTERM when the thread that started it ends, so a killed test (a timeout, a crash) leaves nothing.
class Process {
public:
    Process(const std::string& program, const std::vector<std::string>& arguments,
            const std::map<std::string, std::string>& environment = {});
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t pid() const { return pid_; }
    bool running();
    // The exit code once the process has ended within the time, or nothing.
    // A process ended by a signal gives 128 + the signal's number.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);
    void signal(int signalNumber);
    // Whether the process has the file open now.
    bool holdsOpen(const std::filesystem::path& file) const;
    // Waits for the end, leaving the exit code to waitForExit, and returns the
    // bytes the process read in all (the kernel's count); nothing when it has
    // not ended within the time.
    std::optional<std::uint64_t> bytesReadByItsEnd(std::chrono::milliseconds timeout);
    // SIGTERM, then SIGKILL if the process has not ended within the grace
    // period; returns once it has ended.
    void stop(std::chrono::milliseconds grace = std::chrono::seconds(10));

private:
    pid_t pid_ = -1;
    std::optional<int> exitCode_;
};

// Runs a command to its end and returns its exit code (for xdotool and the like).
int run(const std::vector<std::string>& command, const std::map<std::string, std::string>& environment = {});

} // namespace e2e
