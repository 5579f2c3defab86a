#pragma once

#include <QWidget>

class QScreen;

// Covers one further monitor in the saver's colour while the slideshow runs on
// the primary one. Input over it is the saver's input.
class ScreenCover : public QWidget {
    Q_OBJECT

public:
    ScreenCover(QScreen* screen, const QColor& colour, const QCursor& pointer);

signals:
    void moved();
    void keyPressed(QKeyEvent* event);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
