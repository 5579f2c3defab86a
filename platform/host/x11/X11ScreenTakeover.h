#pragma once

#include "platform/host/ScreenCover.h"
#include "platform/host/ScreenTakeover.h"
#include "platform/host/x11/StayOnTop.h"
#include "platform/host/x11/KeyboardGrab.h"

#include <QObject>

#include <memory>
#include <vector>

namespace platform {

// The take-over on an X server. The full-screen window and its covers bypass the window manager, taking the
// keyboard and keeping on top themselves; in a foreign window the saver is its child, following its size.
class X11ScreenTakeover : public QObject, public ScreenTakeover {
    Q_OBJECT

public:
    X11ScreenTakeover(QWidget& window, Events& events);
    ~X11ScreenTakeover() override;

    void stop() override;

protected:
    void takeFullScreen() override;
    void drawInWindow(std::uint32_t window) override;
    void drawOnRootWindow() override;

private:
    struct Cover {
        QScreen* screen;
        std::unique_ptr<ScreenCover> widget;
    };

    // Every monitor but the primary one has a cover in the window's colour, as monitors come and go (leaving:
    // the screen on its way out); the window stays on the primary one.
    void followScreens(const QScreen* leaving = nullptr);
    void cover(QScreen* screen);
    void holdFirstFrameOf(QWidget& widget);
    void keepOnTop();

    QWidget& window_;
    Events& events_;
    std::vector<Cover> covers_;
    std::unique_ptr<StayOnTop> stayOnTop_;
    KeyboardGrab keyboardGrab_;
};

} // namespace platform
