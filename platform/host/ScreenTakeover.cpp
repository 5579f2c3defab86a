/*
 * Picks the Wayland or X11 back-end by Qt's platform name and does what both share: passing a
 * target on to the matching back-end method, and owning the hold on the first frame.
 */
#include "platform/host/ScreenTakeover.h"

#include "platform/host/wayland/WaylandScreenTakeover.h"
#include "platform/host/wayland/WaylandWindowSystem.h"
#include "platform/host/x11/X11ScreenTakeover.h"
#include "platform/host/x11/X11WindowSystem.h"
#include "platform/widgets/FirstFrameHold.h"

#include <QGuiApplication>

namespace platform {

namespace {
// Qt knows its platform name only once the application object exists, so both factories must be
// called after that.
bool onWayland() { return QGuiApplication::platformName() == QStringLiteral("wayland"); }
} // namespace

ScreenTakeover::ScreenTakeover() = default;

// Defined here because the unique_ptr member needs FirstFrameHold as a complete type to delete it.
ScreenTakeover::~ScreenTakeover() = default;

void ScreenTakeover::holdFirstFrame(std::chrono::milliseconds bound)
{
    firstFrame_ = std::make_unique<FirstFrameHold>(bound, [this] { firstFrameShown(); });
}

void ScreenTakeover::showFirstFrame()
{
    if (firstFrame_)
        firstFrame_->release();
}

FirstFrameHold* ScreenTakeover::firstFrameHold()
{
    // The hold object stays after its release, so held() is asked too: the back-end gets null both
    // without a hold and after one has ended.
    return firstFrame_ && firstFrame_->held() ? firstFrame_.get() : nullptr;
}

void ScreenTakeover::take(const SaverTarget& target)
{
    switch (target.kind) {
    case SaverTarget::Kind::FullScreen: takeFullScreen(); break;
    case SaverTarget::Kind::Window: drawInWindow(target.window); break;
    case SaverTarget::Kind::RootWindow: drawOnRootWindow(); break;
    }
}

std::unique_ptr<ScreenTakeover> makeScreenTakeover(QWidget& window, ScreenTakeover::Events& events)
{
    if (onWayland())
        return std::make_unique<WaylandScreenTakeover>(window, events);
    return std::make_unique<X11ScreenTakeover>(window, events);
}

std::unique_ptr<WindowSystem> makeWindowSystem()
{
    if (onWayland())
        return std::make_unique<WaylandWindowSystem>();
    return std::make_unique<X11WindowSystem>();
}

} // namespace platform
