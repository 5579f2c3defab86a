#include "platform/widgets/ErrorBoxOnTop.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

#include <algorithm>

namespace platform {

bool BoxOnTop::bypassingWindowShown(const QWidget* except)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    // A window drawn inside someone else's (a daemon's) leaves input to its
    // owner and is no window to stand above.
    return std::any_of(windows.begin(), windows.end(), [except](const QWidget* window) {
        return window != except && window->isVisible() &&
               window->windowFlags().testFlag(Qt::X11BypassWindowManagerHint) &&
               !window->windowFlags().testFlag(Qt::WindowTransparentForInput);
    });
}

BoxOnTop::BoxOnTop(QDialog& box) : box_(box), keyboard_(box, [] { return true; })
{
    // A Wayland compositor keeps a box above the window that raised it only
    // when the box names that window as its parent, and Qt names none for a
    // box without a parent widget.
    if (QGuiApplication::platformName() == QStringLiteral("wayland") && !box_.parentWidget()) {
        QWindow* raisedBy = QGuiApplication::focusWindow();
        box_.winId();
        if (raisedBy && box_.windowHandle() && raisedBy != box_.windowHandle())
            box_.windowHandle()->setTransientParent(raisedBy);
    }
    aboveBypassing_ = bypassingWindowShown(&box);
    if (aboveBypassing_)
        box_.setWindowFlags(box_.windowFlags() | Qt::X11BypassWindowManagerHint | Qt::WindowStaysOnTopHint);
    keyboardHolder_ = QWidget::keyboardGrabber();
    // Released for the box: keys then go to the box's focused button, which
    // answers Return and Space, and the box, which answers Esc.
    if (keyboardHolder_)
        keyboardHolder_->releaseKeyboard();
    box_.installEventFilter(this);
}

BoxOnTop::~BoxOnTop()
{
    box_.removeEventFilter(this);
    keyboard_.stop();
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
        keyboard_.start();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform
