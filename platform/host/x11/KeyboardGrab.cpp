/*
 * Asks for the keyboard at once and then on a repeating timer, until an attempt finds a reason to
 * stop.
 */
#include "platform/host/x11/KeyboardGrab.h"

#include <QWidget>
#include <QWindow>

namespace platform {

namespace {
// Two seconds at most.
constexpr int attemptsAtMost = 100;
constexpr int retryMs = 20;
} // namespace

KeyboardGrab::KeyboardGrab(QWidget& window, std::function<bool()> wanted) : window_(window), wanted_(std::move(wanted))
{
    retry_.setInterval(retryMs);
    connect(&retry_, &QTimer::timeout, this, &KeyboardGrab::attempt);
}

void KeyboardGrab::start()
{
    attempts_ = 0;
    retry_.start();
    attempt();
}

void KeyboardGrab::attempt()
{
    if (!wanted_()) {
        retry_.stop();
        return;
    }
    QWindow* window = window_.windowHandle();
    const bool taken = window && window->setKeyboardGrabEnabled(true);
    // A missing native window counts as a failed try; the first is immediate, so the hundredth
    // comes about 1980 ms later.
    if (taken || !window_.isVisible() || ++attempts_ >= attemptsAtMost)
        retry_.stop();
}

} // namespace platform
