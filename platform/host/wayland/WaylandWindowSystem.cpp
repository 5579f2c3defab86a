#include "platform/host/wayland/WaylandWindowSystem.h"

#include "platform/host/wayland/LastFrameWait.h"
#include "platform/widgets/CursorTable.h"

#include <QDialog>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QWindow>

namespace platform {

void WaylandWindowSystem::setDialogDecorationHints(QWidget&) {}

std::unique_ptr<QObject> WaylandWindowSystem::keepBoxOnTop(QDialog& box)
{
    // A Wayland compositor keeps a box above the window that raised it only when the box names that window as its
    // parent, and Qt names none for a box without a parent widget.
    if (!box.parentWidget()) {
        QWindow* raisedBy = QGuiApplication::focusWindow();
        box.winId();
        if (raisedBy && box.windowHandle() && raisedBy != box.windowHandle())
            box.windowHandle()->setTransientParent(raisedBy);
    }
    return nullptr;
}

void WaylandWindowSystem::waitForLastFrame(QWidget& window) { wayland::waitForLastFrame(window); }

QCursor WaylandWindowSystem::makeCursor(const CursorMasks& masks)
{
    // Qt's Wayland plugin draws only a cursor's picture, and one of masks has none (it cannot map a buffer of 0
    // bytes). A compositor cannot invert: inverted pixels are left clear.
    QImage picture(masks.size, QImage::Format_ARGB32);
    for (int y = 0; y < masks.size.height(); ++y) {
        for (int x = 0; x < masks.size.width(); ++x) {
            const QRgb colour = masks.shapeAt(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
            picture.setPixel(x, y, masks.maskAt(x, y) ? colour : qRgba(0, 0, 0, 0));
        }
    }
    return QCursor(QPixmap::fromImage(picture), masks.hotSpot.x(), masks.hotSpot.y());
}

} // namespace platform
