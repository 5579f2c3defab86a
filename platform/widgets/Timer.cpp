#include "platform/widgets/Timer.h"

namespace platform {

Timer::Timer(QObject* parent, int interval, bool enabled) : QObject(parent), interval_(interval), enabled_(enabled)
{
    // Second ticks drive a clock; a coarse timer could drift past a second.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &Timer::timedOut);
    apply();
}

void Timer::setInterval(int milliseconds)
{
    interval_ = milliseconds;
    apply();
}

void Timer::setEnabled(bool enabled)
{
    enabled_ = enabled;
    apply();
}

void Timer::setSleeping(bool sleeping)
{
    if (sleeping == sleeping_)
        return;
    sleeping_ = sleeping;
    const qint64 intoPeriod = interval_ > 0 ? period_.elapsed() % interval_ : 0;
    arm(static_cast<int>(interval_ - intoPeriod));
}

void Timer::apply()
{
    // Restarts the period, as re-arming a system timer does.
    period_.start();
    arm(interval_);
}

void Timer::arm(int firstTimeout)
{
    if (enabled_ && interval_ > 0 && !sleeping_)
        timer_.start(firstTimeout);
    else
        timer_.stop();
}

void Timer::timedOut()
{
    // A timer woken in mid-period goes on with whole periods.
    if (timer_.interval() != interval_)
        timer_.setInterval(interval_);
    emit tick();
}

} // namespace platform
