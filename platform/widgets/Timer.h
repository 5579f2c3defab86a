#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace platform {

// A window-message timer: ticks every Interval milliseconds while Enabled, on the one thread. An interval of 0
// means no ticks (a zero-interval QTimer would fire continuously instead).
class Timer : public QObject {
    Q_OBJECT

public:
    explicit Timer(QObject* parent, int interval = 1000, bool enabled = true);

    int interval() const { return interval_; }
    void setInterval(int milliseconds);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // A timer whose ticks would do nothing may sleep: it keeps its interval, its switch and the phase of its
    // period, and wakes nobody. Woken, it ticks when its period would have ended.
    void setSleeping(bool sleeping);
    bool ticking() const { return timer_.isActive(); }

signals:
    void tick();

private:
    void apply();
    void arm(int firstTimeout);
    void timedOut();

    QTimer timer_;
    // Since the period last started, asleep or not.
    QElapsedTimer period_;
    int interval_;
    bool enabled_;
    bool sleeping_ = false;
};

} // namespace platform
