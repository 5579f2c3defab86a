#include "platform/host/TerminationSignals.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

sigset_t terminationSet()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    return set;
}

} // namespace

void TerminationSignals::block()
{
    const sigset_t set = terminationSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

TerminationSignals::TerminationSignals()
{
    const sigset_t set = terminationSet();
    signals_ = ::signalfd(-1, &set, SFD_CLOEXEC);
    stop_ = ::eventfd(0, EFD_CLOEXEC);
    if (signals_ < 0 || stop_ < 0) {
        // Without the watcher a blocked signal would never end the run: the signals get their default effect back.
        pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
        return;
    }
    watcher_ = std::thread([this] { wait(); });
}

TerminationSignals::~TerminationSignals()
{
    if (watcher_.joinable()) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(stop_, &one, sizeof one);
        watcher_.join();
    }
    for (const int fd : {signals_, stop_})
        if (fd >= 0)
            ::close(fd);
}

void TerminationSignals::wait() const
{
    pollfd waiting[] = {{signals_, POLLIN, 0}, {stop_, POLLIN, 0}};
    for (;;) {
        if (::poll(waiting, 2, -1) < 0) {
            // With two valid descriptors poll fails only for a moment (an
            // interruption, a want of memory); it is asked again.
            if (errno == EINTR || errno == ENOMEM)
                continue;
            return;
        }
        // A signal that came before the object went counts: it may come just
        // as the run ends on its own (a daemon takes its window away too).
        if (waiting[0].revents != 0)
            // No destructor, no atexit handler: nothing of the GUI thread's
            // half-done work is touched on the way out.
            ::_exit(0);
        if (waiting[1].revents != 0)
            return;
    }
}
