#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class QWidget;

namespace platform {

// Takes the keyboard for a window, as screen savers do. The server gives it only to a window on the screen, which
// one just shown may not be yet, so it asks again until taken, the window hides, or `wanted` says no (a box took it).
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
