#include "platform/widgets/FirstFrameHold.h"

#include <QCoreApplication>
#include <QExposeEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace platform {

FirstFrameHold::FirstFrameHold(std::chrono::milliseconds bound, std::function<void()> released)
    : released_(std::move(released))
{
    bound_.setSingleShot(true);
    // Never before the bound (a coarse timer may come 5 % early).
    bound_.setTimerType(Qt::PreciseTimer);
    connect(&bound_, &QTimer::timeout, this, &FirstFrameHold::release);
    bound_.start(bound);
    // A window's exposures go to its QWindow, a box's show to its widget: both pass the application's filter.
    QCoreApplication::instance()->installEventFilter(this);
}

FirstFrameHold::~FirstFrameHold()
{
    if (held_)
        QCoreApplication::instance()->removeEventFilter(this);
}

void FirstFrameHold::holdExposures(QWidget& window)
{
    if (held_)
        windows_.emplace_back(&window);
}

bool FirstFrameHold::holds(const QObject* window) const
{
    return std::any_of(windows_.begin(), windows_.end(), [window](const QPointer<QWidget>& widget) {
        return widget && widget->windowHandle() == window;
    });
}

bool FirstFrameHold::eventFilter(QObject* watched, QEvent* event)
{
    if (!held_)
        return false;
    if (event->type() == QEvent::Expose && watched->isWindowType() && holds(watched)) {
        auto* window = static_cast<QWindow*>(watched);
        if (std::find(exposed_.begin(), exposed_.end(), window) == exposed_.end())
            exposed_.emplace_back(window);
        return true;
    }
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        const auto* widget = static_cast<const QWidget*>(watched);
        if (widget->isWindow() && widget->windowModality() != Qt::NonModal)
            release();
    }
    return false;
}

void FirstFrameHold::release()
{
    if (!held_)
        return;
    held_ = false;
    bound_.stop();
    QCoreApplication::instance()->removeEventFilter(this);
    QMetaObject::invokeMethod(this, &FirstFrameHold::exposeKept, Qt::QueuedConnection);
}

void FirstFrameHold::exposeKept()
{
    // As the display exposed them, all of each: Qt paints and shows the windows as they are now.
    for (const QPointer<QWindow>& window : exposed_) {
        if (!window || !window->isExposed())
            continue;
        QExposeEvent exposure{QRegion(QRect(QPoint(), window->size()))};
        QCoreApplication::sendEvent(window, &exposure);
    }
    exposed_.clear();
    if (released_)
        released_();
}

} // namespace platform
