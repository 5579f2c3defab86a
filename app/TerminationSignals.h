#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

// SIGTERM (how screen-saver daemons stop a saver), SIGINT and SIGHUP end a
// saver run through its message loop, so it closes its windows and exits 0
// instead of dying mid-draw. The signals are taken from a signalfd: no
// handler runs inside the signal, and nothing global is needed.
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    // Blocks the signals for this thread and every thread made after it.
    // Call before Qt starts its threads, or one of them may take the signal
    // and die of it.
    static void block();

    // Calls onSignal from the event loop when one of the signals arrives.
    explicit TerminationSignals(std::function<void()> onSignal, QObject* parent = nullptr);
    ~TerminationSignals() override;

private:
    void drain();

    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    std::function<void()> onSignal_;
};
