/*
 * Turns left-button events on one control into clicked(): a press arms pressed_, and a release
 * emits when it was armed and lands inside the control. The filter returns false throughout, so
 * the control still handles its own mouse events.
 */
#include "platform/widgets/ClickWatcher.h"

#include <QMouseEvent>
#include <QWidget>

namespace platform {

ClickWatcher::ClickWatcher(QWidget* control) : QObject(control), control_(control)
{
    control->installEventFilter(this);
}

bool ClickWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != control_)
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            pressed_ = true;
    } else if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            // Qt keeps sending the mouse to the pressed control, so a release outside arrives here
            // too and must fail this test.
            const bool click = pressed_ && control_->rect().contains(mouse->position().toPoint());
            pressed_ = false;
            if (click)
                emit clicked();
        }
    }
    return false;
}

} // namespace platform
