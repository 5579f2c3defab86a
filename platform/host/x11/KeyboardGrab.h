#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class QWidget;

namespace platform {

// Takes the keyboard for a window on the X server, as screen savers do. The
// server gives it only to a window on the screen, and a window just shown
// may not be there yet, so it is asked again for a while; asking stops once
// it is taken, when the window hides, or when `wanted` says no more (another
// window of the program took the keyboard meanwhile).
class KeyboardGrab : public QObject {
    Q_OBJECT

public:
    KeyboardGrab(QWidget& window, std::function<bool()> wanted);

    void start();
    void stop() { retry_.stop(); }

private:
    void attempt();

    QWidget& window_;
    std::function<bool()> wanted_;
    QTimer retry_;
    int attempts_ = 0;
};

} // namespace platform
