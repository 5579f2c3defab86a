/*
 * Centres a widget in a surface, paints it into the surface's image and passes it clicks and keys
 * as Qt events. Drawing and hit testing both take the box's place from area(), so a click lands on
 * what is seen there. A click has no position of its own: it uses the point last stored through
 * pointerAt(). Without a box, nothing is drawn or sent.
 */
#include "platform/host/wayland/DrawnBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace platform::wayland {

QRect DrawnBox::area(QSize surface) const
{
    if (!box_)
        return {};
    const QSize size = box_->size();
    // In a 1920x1080 surface a 400x300 box starts at (760, 390).
    return {QPoint((surface.width() - size.width()) / 2, (surface.height() - size.height()) / 2), size};
}

void DrawnBox::render(QImage& image, const QRegion& region) const
{
    const QRect where = area(image.size());
    const QRegion part = region & where;
    if (!box_ || part.isEmpty())
        return;
    // The offset is in image pixels, the region in the box's own. With the box at (760, 390) and a
    // part from (800, 400), the box is drawn from its (40, 10) on.
    box_->render(&image, part.boundingRect().topLeft(), part.translated(-where.topLeft()));
}

void DrawnBox::leftButton(bool pressed, QSize surface) const
{
    const QRect where = area(surface);
    if (!box_ || !where.contains(pointer_))
        return;
    const QPoint inBox = pointer_ - where.topLeft();
    QWidget* target = box_->childAt(inBox);
    // childAt() gives null over the box's bare background, so the box itself takes the click.
    if (!target)
        target = box_;
    const QPointF local = target->mapFrom(box_, inBox);
    QMouseEvent event(pressed ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, local, local, Qt::LeftButton,
                      pressed ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void DrawnBox::keyPressed(QKeyEvent* event) const
{
    if (!box_)
        return;
    // Keys the focused button does not take go to the box (Esc, Return).
    QWidget* target = box_->focusWidget() ? box_->focusWidget() : box_.data();
    QApplication::sendEvent(target, event);
}

} // namespace platform::wayland
