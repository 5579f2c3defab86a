/*
 * Turns termination signals into calls from the event loop: block() leaves them pending, the
 * constructor opens a signalfd for the same set, and the notifier runs drain() when it becomes
 * readable. block() has to come first, since an unblocked signal takes its default effect instead
 * of waiting for the descriptor.
 */
#include "app/TerminationSignals.h"

#include <QSocketNotifier>

#include <csignal>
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

TerminationSignals::TerminationSignals(std::function<void()> onSignal, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal))
{
    const sigset_t set = terminationSet();
    fd_ = ::signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    if (fd_ < 0) {
        // Without the descriptor a blocked signal would never end the run:
        // the signals get their default effect back.
        pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
        return;
    }
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::drain);
}

TerminationSignals::~TerminationSignals()
{
    // The notifier goes first, so that it never watches a closed descriptor.
    delete notifier_;
    if (fd_ >= 0)
        ::close(fd_);
}

void TerminationSignals::drain()
{
    bool arrived = false;
    signalfd_siginfo info;
    // The descriptor does not block, so read fails once nothing is pending and the loop ends.
    // SIGTERM and SIGINT arriving together give one call of onSignal_, not two.
    while (::read(fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info))
        arrived = true;
    if (arrived)
        onSignal_();
}
