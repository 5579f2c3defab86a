#include "platform/host/x11/X11ScreenTakeover.h"

#include "platform/host/x11/HostWindow.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/FirstFrameHold.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace platform {

X11ScreenTakeover::X11ScreenTakeover(QWidget& window, Events& events)
    : window_(window), events_(events),
      // A box that opened meanwhile has the keyboard; it hands it back when it closes.
      keyboardGrab_(window, [&window] { return QWidget::keyboardGrabber() == &window; })
{}

X11ScreenTakeover::~X11ScreenTakeover() = default;

void X11ScreenTakeover::takeFullScreen()
{
    // Above every other window, panels included; the window manager is
    // bypassed, so the saver takes the keyboard itself.
    window_.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::X11BypassWindowManagerHint);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window_.setGeometry(screen->geometry());
    events_.sized(window_.size());
    holdFirstFrameOf(window_);
    window_.show();
    window_.raise();
    window_.activateWindow();
    window_.grabKeyboard();
    followScreens();
    // The keyboard can be taken only once the window is on the screen.
    keyboardGrab_.start();
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this] { followScreens(); });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, [this](const QScreen* screen) { followScreens(screen); });
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, [this] { followScreens(); });
}

void X11ScreenTakeover::followScreens(const QScreen* leaving)
{
    QScreen* primary = QGuiApplication::primaryScreen();
    const QList<QScreen*> screens = QGuiApplication::screens();
    const auto goes = [&](const Cover& cover) {
        return cover.screen == leaving || cover.screen == primary || !screens.contains(cover.screen);
    };
    const bool changed = std::any_of(covers_.begin(), covers_.end(), goes);
    for (const Cover& cover : covers_)
        if (goes(cover))
            events_.monitorUncovered(*cover.widget);
    std::erase_if(covers_, goes);

    if (primary && primary != leaving && window_.geometry() != primary->geometry()) {
        window_.setGeometry(primary->geometry());
        events_.sized(window_.size());
    }
    const std::size_t before = covers_.size();
    for (QScreen* screen : screens) {
        const bool covered = std::any_of(covers_.begin(), covers_.end(),
                                         [screen](const Cover& cover) { return cover.screen == screen; });
        if (screen != primary && screen != leaving && !covered)
            cover(screen);
    }
    if (changed || covers_.size() != before || !stayOnTop_)
        keepOnTop();
}

void X11ScreenTakeover::cover(QScreen* screen)
{
    auto widget = std::make_unique<ScreenCover>(window_.palette().color(QPalette::Window), window_.cursor());
    widget->placeOn(screen);
    connect(widget.get(), &ScreenCover::moved, &window_, [this] { events_.pointerMoved(); });
    connect(widget.get(), &ScreenCover::keyPressed, &window_, [this](QKeyEvent* event) { events_.keyPressed(event); });
    ScreenCover& shown = *widget;
    connect(screen, &QScreen::geometryChanged, &shown, [this, &shown](const QRect& geometry) {
        shown.setGeometry(geometry);
        events_.monitorCovered(shown, geometry.size());
    });
    events_.monitorCovered(shown, shown.size());
    holdFirstFrameOf(shown);
    shown.show();
    covers_.push_back({screen, std::move(widget)});
}

void X11ScreenTakeover::holdFirstFrameOf(QWidget& widget)
{
    // Mapped at once (the keyboard and the pointer are the saver's), painted once the hold lets go.
    if (FirstFrameHold* hold = firstFrameHold())
        hold->holdExposures(widget);
}

void X11ScreenTakeover::keepOnTop()
{
    std::vector<QWidget*> kept{&window_};
    for (const Cover& cover : covers_)
        kept.push_back(cover.widget.get());
    stayOnTop_ = std::make_unique<StayOnTop>(kept, &window_);
    stayOnTop_->check();
}

void X11ScreenTakeover::drawOnRootWindow() { drawInWindow(HostWindow::rootWindowId()); }

void X11ScreenTakeover::drawInWindow(std::uint32_t hostId)
{
    // Made first: when the window is missing, nothing has changed yet.
    auto* host = new HostWindow(hostId, &window_);

    // Input goes through to the host: the daemon ends the saver and hides the pointer, and a preview must not
    // end when the pointer crosses it. Bypassing matters for the root window only, whose children the window
    // manager would otherwise frame.
    window_.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint |
                           Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
    window_.setFocusPolicy(Qt::NoFocus);
    window_.winId();
    window_.windowHandle()->setParent(host->window());
    window_.setGeometry(QRect(QPoint(0, 0), host->size()));
    events_.sized(host->size());

    connect(host, &HostWindow::resized, this, [this](QSize size) { window_.resize(size); });
    connect(host, &HostWindow::gone, this, &X11ScreenTakeover::stop);

    holdFirstFrameOf(window_);
    window_.show();
    // On the root window the saver is the desktop's background, under every other window.
    if (host->isRoot())
        window_.lower();
}

void X11ScreenTakeover::stop()
{
    window_.hide();
    for (const Cover& cover : covers_)
        cover.widget->hide();
    Application::current().terminate();
}

} // namespace platform
