/*
 * Launches Xvfb with the write end of a pipe and blocks until it sends back the display number it
 * chose. The parent closes its own write end before reading, so that Xvfb ending early shows as
 * end of file instead of a wait for the deadline.
 */
#include "tests/e2e/harness/XvfbStart.h"

#include <chrono>
#include <poll.h>
#include <stdexcept>
#include <unistd.h>

namespace e2e {

namespace {

// Reads the display number that Xvfb writes to -displayfd once it is ready.
std::string readDisplayNumber(int fd)
{
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd waiting{fd, POLLIN, 0};
        // Short waits let the deadline be checked again; an interrupted poll is tried again too.
        if (::poll(&waiting, 1, 100) <= 0)
            continue;
        char buffer[16];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0)
            break;
        number.append(buffer, static_cast<std::size_t>(got));
        // The number may come in pieces: 1 and then 2 with its newline gives 12.
        if (number.find('\n') != std::string::npos)
            return number.substr(0, number.find('\n'));
    }
    throw std::runtime_error("Xvfb did not start");
}

} // namespace

StartedXvfb startXvfb(const std::vector<std::string>& arguments)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        throw std::runtime_error("pipe failed");
    std::vector<std::string> all{"-displayfd", std::to_string(pipeFds[1])};
    all.insert(all.end(), arguments.begin(), arguments.end());
    StartedXvfb started;
    try {
        started.process = std::make_unique<Process>("Xvfb", all);
    } catch (...) {
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        throw;
    }
    ::close(pipeFds[1]);
    try {
        started.display = ":" + readDisplayNumber(pipeFds[0]);
    } catch (...) {
        ::close(pipeFds[0]);
        throw;
    }
    ::close(pipeFds[0]);
    return started;
}

} // namespace e2e
