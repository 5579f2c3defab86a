#include "platform/host/wayland/LastFrameWait.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace platform::wayland {

namespace {

// A compositor may hold back the frames of a window it does not show: the window goes all the same after this long.
constexpr int longestWaitMs = 2000;

// Sees the window's update requests and whether it painted meanwhile.
class FrameWatch : public QObject {
public:
    FrameWatch(QWidget& window, QEventLoop& loop) : window_(window), loop_(loop)
    {
        window.windowHandle()->installEventFilter(this);
        qApp->installEventFilter(this);
    }
    ~FrameWatch() override
    {
        qApp->removeEventFilter(this);
        if (QWindow* handle = window_.windowHandle())
            handle->removeEventFilter(this);
    }
    FrameWatch(const FrameWatch&) = delete;
    FrameWatch& operator=(const FrameWatch&) = delete;

    // Asks for an update; painted() then tells whether a frame came after it.
    void request()
    {
        painted_ = false;
        window_.windowHandle()->requestUpdate();
    }
    bool painted() const { return painted_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::UpdateRequest && watched == window_.windowHandle()) {
            loop_.quit();
            // Qt's widget window would paint all of itself again for it.
            return true;
        }
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget == &window_ || window_.isAncestorOf(widget))
                painted_ = true;
        }
        return false;
    }

private:
    QWidget& window_;
    QEventLoop& loop_;
    bool painted_ = false;
};

} // namespace

void waitForLastFrame(QWidget& window)
{
    if (!window.isVisible() || !window.windowHandle())
        return;
    QEventLoop loop;
    FrameWatch watch(window, loop);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(longestWaitMs);
    // A request is delivered once the frame before it is handled; a frame
    // painted meanwhile has to be waited for in turn.
    do {
        watch.request();
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    } while (watch.painted() && deadline.isActive());
}

} // namespace platform::wayland
