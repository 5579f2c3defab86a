#pragma once

#include "platform/host/SaverTarget.h"

#include <QSize>

#include <chrono>
#include <memory>
#include <stdexcept>

class QKeyEvent;
class QWidget;

namespace platform {

class FirstFrameHold;
class WindowSystem;

// How the saver window takes the screen and gives it back: full screen (above all, with the keyboard, further
// monitors covered in its colour) or inside a foreign window (a daemon's, a preview, the root).
// makeScreenTakeover() picks the display's back-end.
class ScreenTakeover {
public:
    // The saver window's side of the run, its one seam: each does nothing unless overridden.
    class Events {
    public:
        virtual ~Events() = default;
        // The size the window is given, told before it shows (its show handler may already draw).
        virtual void sized(QSize) {}
        // Input the display gives the saver other than through its window
        // (over the covers of the further monitors, from a seat of its own).
        virtual void pointerMoved() {}
        virtual void keyPressed(QKeyEvent*) {}
        // A further monitor's cover, told when it comes and again when its size changes: the window may put
        // pictures of its own in it (children of the cover); untouched, it shows the window's colour.
        virtual void monitorCovered(QWidget& /*cover*/, QSize /*size*/) {}
        // The cover is about to go (its monitor went, or became the first); its children go with it.
        virtual void monitorUncovered(QWidget& /*cover*/) {}
    };

    // There is no window to draw in (or no display that has windows).
    class HostMissing : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    ScreenTakeover();
    virtual ~ScreenTakeover();

    // Shows the window where the target says. Throws HostMissing when the
    // target names a window that is not there; nothing has changed then.
    void take(const SaverTarget& target);
    // Before take(): nothing of the saver is drawn until showFirstFrame(), a box opening or `bound`, whichever
    // comes first, so that its first frame is the window with its first picture in it; the screen shows what lay
    // there meanwhile, and the input is the saver's from take() on.
    void holdFirstFrame(std::chrono::milliseconds bound);
    // What the first frame waited for is there: the windows are drawn from now on. Nothing without a hold.
    void showFirstFrame();
    // Ends the run from outside (its host window gone): the windows leave the
    // screen at once, the message loop ends after the running handler.
    virtual void stop() = 0;

protected:
    // The hold while it holds, else none: the back-end keeps its windows' frames back with it.
    FirstFrameHold* firstFrameHold();
    // The hold is let go: the back-end draws what it kept back (Qt's exposures kept by the hold come by themselves).
    virtual void firstFrameShown() {}

    virtual void takeFullScreen() = 0;
    virtual void drawInWindow(std::uint32_t window) = 0;
    virtual void drawOnRootWindow() = 0;

private:
    std::unique_ptr<FirstFrameHold> firstFrame_;
};

// The take-over for the display the program runs on: Wayland when Qt runs
// on its Wayland platform, X11 otherwise. It tells events for all its life.
std::unique_ptr<ScreenTakeover> makeScreenTakeover(QWidget& window, ScreenTakeover::Events& events);

// The widgets' side of the same display, picked the same way.
std::unique_ptr<WindowSystem> makeWindowSystem();

} // namespace platform
