#pragma once

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QRegion>
#include <QSize>
#include <QWidget>

class QKeyEvent;

namespace platform::wayland {

// A saver's box drawn centred in its own surface where there is no layer shell: there a full-screen window loses
// its place above the panels once a box shown by Qt is activated. Its keys and left clicks come from our seat.
class DrawnBox {
public:
    // The box shown now, if any.
    QWidget* box() const { return box_.data(); }
    void take(QWidget* box) { box_ = box; }
    // Where it lies in a surface of the size, in its pixels.
    QRect area(QSize surface) const;
    // Draws the part of it that lies in the region (of the surface's pixels).
    void render(QImage& image, const QRegion& region) const;
    // Input over the surface: the pointer's place in its pixels, the left button, a key.
    void pointerAt(QPoint pixel) { pointer_ = pixel; }
    void leftButton(bool pressed, QSize surface) const;
    void keyPressed(QKeyEvent* event) const;

private:
    QPointer<QWidget> box_;
    QPoint pointer_;
};

} // namespace platform::wayland
