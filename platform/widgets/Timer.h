#pragma once

#include <QObject>
#include <QTimer>

namespace platform {

// A window-message timer: ticks every Interval milliseconds while Enabled, on
// the one thread. An interval of 0 means no ticks (a zero-interval QTimer would
// fire continuously instead).
class Timer : public QObject {
    Q_OBJECT

public:
    explicit Timer(QObject* parent, int interval = 1000, bool enabled = true);

    int interval() const { return interval_; }
    void setInterval(int milliseconds);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Whether ticks are being delivered.
    bool ticking() const { return timer_.isActive(); }

signals:
    void tick();

private:
    void apply();

    QTimer timer_;
    int interval_;
    bool enabled_;
};

} // namespace platform
