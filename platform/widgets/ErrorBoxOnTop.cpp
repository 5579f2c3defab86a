#include "platform/widgets/ErrorBoxOnTop.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QWindow>

#include <algorithm>

namespace platform {

namespace {
// The X server gives the keyboard only to a window on the screen: a box just
// shown is asked again for a while.
constexpr int keyboardAttempts = 100;
constexpr int keyboardRetryMs = 20;
} // namespace

bool BoxOnTop::bypassingWindowShown(const QWidget* except)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [except](const QWidget* window) {
        return window != except && window->isVisible() && window->windowFlags().testFlag(Qt::X11BypassWindowManagerHint) &&
               !window->windowFlags().testFlag(Qt::WindowTransparentForInput);
    });
}

BoxOnTop::BoxOnTop(QDialog& box) : box_(box)
{
    // A window drawn inside someone else's (a daemon's) leaves input to its
    // owner and is no window to stand above.
    aboveBypassing_ = bypassingWindowShown(&box);
    if (aboveBypassing_)
        box_.setWindowFlags(box_.windowFlags() | Qt::X11BypassWindowManagerHint | Qt::WindowStaysOnTopHint);
    keyboardHolder_ = QWidget::keyboardGrabber();
    // Released for the box: keys then go to the box's focused button, which
    // answers Return and Space, and the box, which answers Esc.
    if (keyboardHolder_)
        keyboardHolder_->releaseKeyboard();
    keyboardRetry_.setInterval(keyboardRetryMs);
    connect(&keyboardRetry_, &QTimer::timeout, this, &BoxOnTop::takeKeyboard);
    box_.installEventFilter(this);
}

BoxOnTop::~BoxOnTop()
{
    box_.removeEventFilter(this);
    keyboardRetry_.stop();
    if (QWindow* window = box_.windowHandle())
        window->setKeyboardGrabEnabled(false);
    if (keyboardHolder_ && keyboardHolder_->isVisible())
        keyboardHolder_->grabKeyboard();
}

bool BoxOnTop::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &box_ && event->type() == QEvent::Show && aboveBypassing_) {
        // Nobody else gives a window that bypasses the manager the focus or the keyboard.
        box_.raise();
        box_.activateWindow();
        keyboardAttempts_ = 0;
        keyboardRetry_.start();
        takeKeyboard();
    }
    return QObject::eventFilter(watched, event);
}

void BoxOnTop::takeKeyboard()
{
    QWindow* window = box_.windowHandle();
    const bool taken = window && window->setKeyboardGrabEnabled(true);
    if (taken || !box_.isVisible() || ++keyboardAttempts_ >= keyboardAttempts)
        keyboardRetry_.stop();
}

} // namespace platform
