/*
 * A frameless top-level window that fills one screen with a plain colour and turns pointer moves
 * and key presses into signals.
 */
#include "platform/host/ScreenCover.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>

ScreenCover::ScreenCover(const QColor& colour, const QCursor& pointer)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Qt fills the background from the palette's Window colour, which setColour() sets.
    setAutoFillBackground(true);
    setColour(colour);
    setCursor(pointer);
    // Without tracking, moves arrive only while a button is pressed.
    setMouseTracking(true);
}

void ScreenCover::placeOn(QScreen* screen)
{
    setScreen(screen);
    setGeometry(screen->geometry());
}

void ScreenCover::setColour(const QColor& colour)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colour);
    setPalette(palette);
}

void ScreenCover::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    emit moved();
}

void ScreenCover::keyPressEvent(QKeyEvent* event) { emit keyPressed(event); }
