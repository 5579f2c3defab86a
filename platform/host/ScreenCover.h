#pragma once

#include <QWidget>

class QScreen;

// Covers one further monitor in the saver's colour while the slideshow runs on the primary one; the saver may
// put pictures of its own in it. Input over it is the saver's input.
class ScreenCover : public QWidget {
    Q_OBJECT

public:
    ScreenCover(const QColor& colour, const QCursor& pointer);

    // A window of its own over the screen (X11: the monitor may be an X screen of its own, with its own root).
    void placeOn(QScreen* screen);
    void setColour(const QColor& colour);

signals:
    void moved();
    void keyPressed(QKeyEvent* event);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
