/*
 * Starts child processes, waits for them and ends them. The constructor forks and returns only
 * when the exec has succeeded or failed. From then on running() polls the child and stores its
 * exit code when it has ended; waitForExit, stop and signal all build on that. A child can be
 * reaped only once, so the stored code also tells the others to leave the pid alone.
 */
#include "tests/e2e/harness/Process.h"

#include "tests/support/ReadCount.h"

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace e2e {

namespace {

// Extra variables replace inherited ones of the same name. Entries are split at the first '=', so
// "A=b=c" gives A the value "b=c".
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

// The pointers lead into the given strings, which must stay alive and unchanged until the exec.
// The null at the end is what exec needs to find the list's end.
std::vector<char*> pointers(std::vector<std::string>& strings)
{
    std::vector<char*> result;
    for (auto& text : strings)
        result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

// A process ended by SIGTERM (15) gives 143, as a shell would report it.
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
    // The child reports a failed exec through a pipe that a successful one closes.
    int errorPipe[2];
    if (::pipe2(errorPipe, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot start " + program + ": no pipe");
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ == 0) {
        // Asked to end when the test ends, also when a timeout or a crash
        // ends it without its destructors: no X server may outlive it.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent ended before the prctl above, its death signal would never come, so the
        // child leaves by itself.
        if (::getppid() != parent)
            ::_exit(127);
        ::execvpe(program.c_str(), argvPointers.data(), envPointers.data());
        const int error = errno;
        [[maybe_unused]] const ssize_t written = ::write(errorPipe[1], &error, sizeof error);
        ::_exit(127);
    }
    ::close(errorPipe[1]);
    // The parent's own writing end is closed by now; otherwise the read below would wait for ever
    // after a successful exec. Reading nothing means that the exec worked, reading bytes brings
    // the child's errno.
    int error = 0;
    const ssize_t got = pid_ < 0 ? 0 : ::read(errorPipe[0], &error, sizeof error);
    ::close(errorPipe[0]);
    if (pid_ < 0 || got > 0) {
        // A child whose exec failed is reaped here, since the destructor does not run when a
        // constructor throws.
        if (pid_ > 0)
            ::waitpid(pid_, nullptr, 0);
        exitCode_ = 127;
        throw std::runtime_error("cannot start " + program + ": " + std::strerror(pid_ < 0 ? errno : error));
    }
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
    // SIGKILL cannot be caught or ignored, so this wait needs no time limit.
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
    // 0 means the child still runs. A failed waitpid counts as not running too, but leaves no exit
    // code.
    return result == 0;
}

std::optional<int> Process::waitForExit(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The state is checked before the time, so a process that has already ended gives its code
    // even with a timeout of 0.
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

bool Process::holdsOpen(const std::filesystem::path& file) const
{
    std::error_code error;
    for (std::filesystem::directory_iterator entry("/proc/" + std::to_string(pid_) + "/fd", error), end;
         !error && entry != end; entry.increment(error)) {
        // Its own error variable: a descriptor that cannot be compared, such as a pipe, must not
        // end the listing.
        std::error_code unlike;
        if (std::filesystem::equivalent(entry->path(), file, unlike))
            return true;
    }
    return false;
}

std::optional<std::uint64_t> Process::bytesReadByItsEnd(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Zeroed, because si_pid staying 0 is how waitid with WNOHANG tells that the child has not
    // ended yet. Call this before running() or waitForExit() has reaped the child, as its counts
    // go with it.
    siginfo_t ended{};
    // WNOWAIT keeps the ended process a zombie, whose counts still read.
    while (!exitCode_ && ::waitid(P_PID, static_cast<id_t>(pid_), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           ended.si_pid == 0) {
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return testing_support::bytesReadBy(std::to_string(pid_));
}

int run(const std::vector<std::string>& command, const std::map<std::string, std::string>& environment)
{
    Process process(command.front(), {command.begin() + 1, command.end()}, environment);
    // After 30 seconds without an end the result is -1, and the destructor then stops the command.
    return process.waitForExit(std::chrono::seconds(30)).value_or(-1);
}

} // namespace e2e
