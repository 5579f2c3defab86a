/*
 * Starts a child program and follows it until its exit status has been collected. waitForExit(),
 * signal() and stop() all ask running() first, which polls with waitpid() and stores the exit code
 * once the child is reaped; from then on pid_ is not signalled again, as the system may give that
 * number to another process. run() wraps one whole command in such an object with a limit of 30
 * seconds.
 */
#include "tests/e2e/Process.h"

#include <csignal>
#include <cstring>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace e2e {

namespace {

// The map leaves one entry per name, and extra is merged last, so it wins over an inherited value.
// An empty value sets the variable to nothing but does not remove it.
std::vector<std::string> mergedEnvironment(const std::map<std::string, std::string>& extra)
{
    std::map<std::string, std::string> merged;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const auto equals = text.find('=');
        if (equals != std::string::npos)
            merged[text.substr(0, equals)] = text.substr(equals + 1);
    }
    for (const auto& [name, value] : extra)
        merged[name] = value;
    std::vector<std::string> result;
    for (const auto& [name, value] : merged)
        result.push_back(name + "=" + value);
    return result;
}

// The result points into the given strings, which must stay alive and unchanged until the spawn;
// the closing null marks the end of the list.
std::vector<char*> pointers(std::vector<std::string>& strings)
{
    std::vector<char*> result;
    for (auto& text : strings)
        result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

int exitCodeOf(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

} // namespace

Process::Process(const std::string& program, const std::vector<std::string>& arguments,
                 const std::map<std::string, std::string>& environment)
{
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envp = mergedEnvironment(environment);
    auto argvPointers = pointers(argv);
    auto envPointers = pointers(envp);
    // posix_spawnp() returns the error number itself and does not report through errno.
    if (const int error = posix_spawnp(&pid_, program.c_str(), nullptr, nullptr, argvPointers.data(), envPointers.data()))
        throw std::runtime_error("cannot start " + program + ": " + std::strerror(error));
}

Process::~Process() { stop(); }

void Process::stop(std::chrono::milliseconds grace)
{
    if (!running())
        return;
    ::kill(pid_, SIGTERM);
    waitForExit(grace);
    if (!running())
        return;
    ::kill(pid_, SIGKILL);
    // SIGKILL cannot be caught, so this wait blocks without a limit to reap the child.
    int status = 0;
    if (::waitpid(pid_, &status, 0) == pid_)
        exitCode_ = exitCodeOf(status);
}

bool Process::running()
{
    if (exitCode_)
        return false;
    int status = 0;
    const pid_t result = ::waitpid(pid_, &status, WNOHANG);
    if (result == pid_) {
        exitCode_ = exitCodeOf(status);
        return false;
    }
    // Zero means the child still runs. An error also counts as not running, and exitCode_ then
    // stays empty.
    return result == 0;
}

std::optional<int> Process::waitForExit(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (running()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return exitCode_;
}

void Process::signal(int signalNumber)
{
    if (running())
        ::kill(pid_, signalNumber);
}

int run(const std::vector<std::string>& command, const std::map<std::string, std::string>& environment)
{
    Process process(command.front(), {command.begin() + 1, command.end()}, environment);
    return process.waitForExit(std::chrono::seconds(30)).value_or(-1);
}

} // namespace e2e
