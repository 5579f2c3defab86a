#pragma once

#include <thread>

// SIGTERM (how daemons stop a saver), SIGINT and SIGHUP end a saver run at once with 0, whatever the GUI
// thread is in (a box's loop, the show handler, a long load): a thread of its own waits for them and ends
// the process; a saver has nothing to save, and its windows and grab go with its connection.
class TerminationSignals {
public:
    // Blocks the signals for this thread and every thread made after it. Call before Qt starts its threads, or one
    // of them may take a signal and die of it. A signal that arrives now waits for the watcher.
    static void block();

    // Starts the thread that ends the process on a signal (one that came since block() included).
    TerminationSignals();
    // Stops the thread; a signal that came before ends the process still, one that comes later stays blocked.
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    void wait() const;

    int signals_ = -1; // signalfd
    int stop_ = -1;    // eventfd that tells the thread to end
    std::thread watcher_;
};
