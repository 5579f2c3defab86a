/*
 * Finds the child processes a test has left behind by reading /proc, and can report or kill them.
 * Each look lists the numbered directories there and keeps those whose stat file names this
 * process as parent and which have not ended. Descendants orphaned elsewhere are found only if
 * adoptOrphans ran before their parent ended.
 */
#include "tests/e2e/harness/Leftovers.h"

#include <csignal>
#include <filesystem>
#include <fcntl.h>
#include <sstream>
#include <sys/prctl.h>
#include <thread>
#include <unistd.h>

namespace e2e {

namespace {

struct Child {
    pid_t pid;
    std::string commandLine;
};

// A file of /proc, empty when its process has gone (reading then fails,
// which a stream would turn into an exception).
std::string procFile(const std::filesystem::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    ::close(fd);
    return text;
}

// /proc/PID/stat: "pid (name) state ppid ..."; the name may hold spaces and
// brackets, so the fields are read after its last ')'.
bool runningChildOfThis(const std::filesystem::path& stat)
{
    const std::string text = procFile(stat);
    const auto nameEnd = text.rfind(')');
    if (nameEnd == std::string::npos)
        return false;
    std::istringstream fields(text.substr(nameEnd + 1));
    char state = 0;
    pid_t parent = 0;
    fields >> state >> parent;
    // A zombie has ended and only awaits its parent's wait, so it is no leftover. An unreadable
    // stat leaves the parent at 0, which matches no process.
    return parent == ::getpid() && state != 'Z' && state != 'X';
}

std::string commandLineOf(const std::filesystem::path& process)
{
    std::string line = procFile(process / "cmdline");
    for (char& c : line) {
        // The kernel ends each argument with a null byte; spaces make the line readable.
        if (c == '\0')
            c = ' ';
    }
    return line;
}

std::vector<Child> children()
{
    std::vector<Child> found;
    // Processes come and go while the listing is read: no step may throw.
    std::error_code error;
    for (std::filesystem::directory_iterator entry("/proc", error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        // Only the directories named by a number are processes; /proc also holds entries such as
        // "meminfo".
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        if (runningChildOfThis(entry->path() / "stat"))
            found.push_back({static_cast<pid_t>(std::stol(name)), commandLineOf(entry->path())});
    }
    return found;
}

} // namespace

void adoptOrphans() { ::prctl(PR_SET_CHILD_SUBREAPER, 1); }

std::vector<std::string> runningChildren(std::chrono::milliseconds patience)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    // Looks once before the deadline counts, so zero patience still gives the present children.
    std::vector<Child> found = children();
    while (!found.empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        found = children();
    }
    std::vector<std::string> lines;
    for (const Child& child : found)
        lines.push_back(std::to_string(child.pid) + ": " + child.commandLine);
    return lines;
}

std::string processState(pid_t pid)
{
    const std::filesystem::path process = "/proc/" + std::to_string(pid);
    const std::string stat = procFile(process / "stat");
    const auto nameEnd = stat.rfind(')');
    // The state stands two places after the bracket: in "42 (sh) S 1" the bracket is at 6 and the
    // S at 8. A process that has gone gives "?".
    std::string state = nameEnd == std::string::npos ? "?" : stat.substr(nameEnd + 2, 1);
    std::string syscall = procFile(process / "syscall");
    // Cut at the line's end so that the report stays on one line.
    if (const auto lineEnd = syscall.find('\n'); lineEnd != std::string::npos)
        syscall.resize(lineEnd);
    return state + " " + procFile(process / "wchan") + " " + syscall;
}

void killRunningChildren()
{
    for (const Child& child : children())
        ::kill(child.pid, SIGKILL);
}

} // namespace e2e
