#include "platform/host/wayland/WaylandWindowSystem.h"

#include <QDialog>
#include <QGuiApplication>
#include <QWindow>

namespace platform {

void WaylandWindowSystem::setDialogDecorationHints(QWidget&) {}

std::unique_ptr<QObject> WaylandWindowSystem::keepBoxOnTop(QDialog& box)
{
    // A Wayland compositor keeps a box above the window that raised it only
    // when the box names that window as its parent, and Qt names none for a
    // box without a parent widget.
    if (!box.parentWidget()) {
        QWindow* raisedBy = QGuiApplication::focusWindow();
        box.winId();
        if (raisedBy && box.windowHandle() && raisedBy != box.windowHandle())
            box.windowHandle()->setTransientParent(raisedBy);
    }
    return nullptr;
}

} // namespace platform
