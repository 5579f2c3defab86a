#include "platform/host/x11/BoxAboveBypassing.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>

#include <algorithm>

namespace platform {

bool BoxAboveBypassing::bypassingWindowShown(const QWidget* except)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    // A window drawn inside someone else's (a daemon's) leaves input to its owner and is no window to stand above.
    return std::any_of(windows.begin(), windows.end(), [except](const QWidget* window) {
        return window != except && window->isVisible() &&
               window->windowFlags().testFlag(Qt::X11BypassWindowManagerHint) &&
               !window->windowFlags().testFlag(Qt::WindowTransparentForInput);
    });
}

BoxAboveBypassing::BoxAboveBypassing(QDialog& box) : box_(box), keyboard_(box, [] { return true; })
{
    aboveBypassing_ = bypassingWindowShown(&box);
    if (aboveBypassing_)
        box_.setWindowFlags(box_.windowFlags() | Qt::X11BypassWindowManagerHint | Qt::WindowStaysOnTopHint);
    box_.installEventFilter(this);
}

BoxAboveBypassing::~BoxAboveBypassing()
{
    box_.removeEventFilter(this);
    keyboard_.stop();
}

bool BoxAboveBypassing::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &box_ && event->type() == QEvent::Show && aboveBypassing_) {
        // Nobody else gives a window that bypasses the manager the focus or the keyboard.
        box_.raise();
        box_.activateWindow();
        keyboard_.start();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform
