#include "platform/host/ScreenCover.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>

ScreenCover::ScreenCover(QScreen* screen, const QColor& colour, const QCursor& pointer)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colour);
    setPalette(palette);
    setCursor(pointer);
    setMouseTracking(true);
    // The monitor may be an X screen of its own, with a root window of its own.
    setScreen(screen);
    setGeometry(screen->geometry());
}

void ScreenCover::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    emit moved();
}

void ScreenCover::keyPressEvent(QKeyEvent* event) { emit keyPressed(event); }
