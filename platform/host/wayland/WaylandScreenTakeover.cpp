#include "platform/host/wayland/WaylandScreenTakeover.h"

#include "platform/host/DisplayLoss.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Handler.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QWidget>

#include <algorithm>

namespace platform {

WaylandScreenTakeover::WaylandScreenTakeover(QWidget& window, Events& events) : window_(window), events_(events)
{
    redraw_.setSingleShot(true);
    redraw_.setInterval(0);
    // A frame that cannot be drawn (no memory for its buffer) is reported as
    // a handler's failure is, and drawn at the next change.
    connect(&redraw_, &QTimer::timeout, this, [this] { runHandler([this] { draw(); }); });
    boxCheck_.setSingleShot(true);
    boxCheck_.setInterval(0);
    connect(&boxCheck_, &QTimer::timeout, this, [this] { runHandler([this] { followBoxes(); }); });
}

WaylandScreenTakeover::~WaylandScreenTakeover()
{
    if (qApp)
        qApp->removeEventFilter(this);
    surfaces_.clear();
    connection_.reset();
}

void WaylandScreenTakeover::takeFullScreen()
{
    try {
        connection_ = std::make_unique<wayland::Connection>(static_cast<wayland::ConnectionEvents&>(*this));
    } catch (const std::runtime_error& error) {
        throw HostMissing(error.what());
    }
    for (wayland::Output& output : connection_->outputs())
        cover(output);
    // The compositor sizes the surfaces; the saver window takes the primary's size.
    connection_->roundTrip();

    // Painted into the surfaces, never shown by Qt itself; shown all the
    // same, so that its show handler runs and its children paint.
    window_.setAttribute(Qt::WA_DontShowOnScreen);
    window_.installEventFilter(this);
    qApp->installEventFilter(this);
    if (wayland::SaverSurface* surface = primary())
        window_.resize(surface->pixelSize());
    events_.sized(window_.size());
    window_.show();
    draw();
}

void WaylandScreenTakeover::outputDescribed(wayland::Output& output)
{
    // The outputs the connection finds at its start are covered once it is made.
    if (!connection_)
        return;
    cover(output);
    coversStale_ = true;
    redraw_.start();
}

void WaylandScreenTakeover::outputRemoved(wayland::Output& output) { uncover(output); }

// A box is modal: the saver behind it takes no input, as Qt's own windows do not.
void WaylandScreenTakeover::pointerMoved()
{
    if (!QApplication::activeModalWidget())
        events_.pointerMoved();
}

void WaylandScreenTakeover::pointerAt(wl_surface* surface, QPointF point)
{
    if (wayland::SaverSurface* picture = primary(); picture && picture->surface() == surface)
        drawnBox_.pointerAt((point * picture->output().scale()).toPoint());
}

void WaylandScreenTakeover::leftButton(bool pressed)
{
    if (wayland::SaverSurface* picture = primary())
        drawnBox_.leftButton(pressed, picture->pixelSize());
}

void WaylandScreenTakeover::keyPressed(QKeyEvent* event)
{
    if (drawnBox_.box())
        drawnBox_.keyPressed(event);
    else if (!QApplication::activeModalWidget())
        events_.keyPressed(event);
}

void WaylandScreenTakeover::lost(bool displayGone)
{
    if (displayGone)
        endForGoneDisplay();
    stop();
}

void WaylandScreenTakeover::cover(wayland::Output& output)
{
    const bool covered =
        std::any_of(surfaces_.begin(), surfaces_.end(),
                    [&output](const wayland::SaverSurface& surface) { return &surface.output() == &output; });
    if (covered)
        return;
    wayland::SaverSurface& surface = surfaces_.emplace_back(
        connection_->shells(), output,
        [this] {
            coversStale_ = true;
            redraw_.start();
        },
        [this] { redraw_.start(); });
    if (boxOpen_)
        surface.setAboveWindows(false);
}

void WaylandScreenTakeover::uncover(const wayland::Output& output)
{
    const auto gone = [&output](const wayland::SaverSurface& surface) { return &surface.output() == &output; };
    if (drawnPrimary_ && gone(*drawnPrimary_))
        drawnPrimary_ = nullptr;
    surfaces_.remove_if(gone);
    coversStale_ = true;
    redraw_.start();
}

wayland::SaverSurface* WaylandScreenTakeover::primary()
{
    if (!connection_ || connection_->outputs().empty())
        return nullptr;
    const wayland::Output& first = connection_->outputs().front();
    const auto found = std::find_if(surfaces_.begin(), surfaces_.end(), [&first](const wayland::SaverSurface& surface) {
        return &surface.output() == &first;
    });
    return found == surfaces_.end() ? nullptr : &*found;
}

bool WaylandScreenTakeover::eventFilter(QObject* watched, QEvent* event)
{
    // The saver window asks to be painted again whenever something in it
    // changes; Qt then paints what changed, which is what needs drawing.
    if (watched == &window_ && event->type() == QEvent::UpdateRequest)
        redraw_.start();
    if (event->type() == QEvent::Paint && !drawing_ && watched->isWidgetType()) {
        const auto* widget = static_cast<QWidget*>(watched);
        const QRegion& region = static_cast<QPaintEvent*>(event)->region();
        if (widget == &window_ || window_.isAncestorOf(widget))
            painted_ += region.translated(widget->mapTo(&window_, QPoint()));
        if (QWidget* box = drawnBox_.box(); box && (widget == box || box->isAncestorOf(widget)))
            painted_ += region.translated(widget->mapTo(box, QPoint()) + boxArea().topLeft());
    }
    if (event->type() == QEvent::UpdateRequest && watched == drawnBox_.box())
        redraw_.start();
    // Shown by Qt, a box would stand beside the saver, not over it: the
    // saver draws it (the show event comes before the window is shown).
    if (event->type() == QEvent::Show && drawsBoxes() && window_.isVisible() && watched != &window_ &&
        watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
        static_cast<QWidget*>(watched)->setAttribute(Qt::WA_DontShowOnScreen);
    const bool windowShownOrHidden = event->type() == QEvent::Show || event->type() == QEvent::Hide;
    if (windowShownOrHidden && watched != &window_ && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow())
        boxCheck_.start();
    return QObject::eventFilter(watched, event);
}

void WaylandScreenTakeover::draw()
{
    if (!connection_ || !window_.isVisible())
        return;
    // Surfaces the compositor took away (their output went) are let go here, outside their own events.
    surfaces_.remove_if([this](const wayland::SaverSurface& surface) {
        if (&surface == drawnPrimary_ && surface.closed())
            drawnPrimary_ = nullptr;
        return surface.closed();
    });
    wayland::SaverSurface* picture = primary();
    if (picture && picture->pixelSize() != window_.size()) {
        window_.resize(picture->pixelSize());
        events_.sized(window_.size());
    }
    if (picture != drawnPrimary_)
        coversStale_ = true;
    drawnPrimary_ = picture;
    // Nothing seen painted (a new surface, an output's change): all of it.
    // A frame owed since every buffer was busy has its change in the buffers already.
    const bool owed = picture && picture->owesFrame();
    const QRegion changed = painted_.isEmpty() && !owed ? QRegion(window_.rect()) : painted_;
    if (picture)
        picture->present(changed, [this](QImage& image, const QRegion& region) {
            drawing_ = true;
            window_.render(&image, region.boundingRect().topLeft(), region);
            drawnBox_.render(image, region);
            drawing_ = false;
        });
    painted_ = QRegion();

    const QColor colour = window_.palette().color(QPalette::Window);
    if (coversStale_ || colour != coversColour_) {
        for (wayland::SaverSurface& surface : surfaces_) {
            if (&surface != picture)
                surface.present(QRect(QPoint(), surface.pixelSize()),
                                [&colour](QImage& image, const QRegion&) { image.fill(colour); });
        }
        coversColour_ = colour;
        coversStale_ = false;
    }
    connection_->flush();
}

void WaylandScreenTakeover::followBoxes()
{
    const QWidget* box = QApplication::activeModalWidget();
    const bool open = box && box->isVisible();
    if (open == boxOpen_)
        return;
    boxOpen_ = open;
    if (drawsBoxes()) {
        // What lay under the old box and what the new one covers.
        painted_ += boxArea();
        drawnBox_.take(open ? QApplication::activeModalWidget() : nullptr);
        painted_ += boxArea();
        redraw_.start();
    }
    for (wayland::SaverSurface& surface : surfaces_)
        surface.setAboveWindows(!open);
    if (connection_)
        connection_->flush();
}

bool WaylandScreenTakeover::drawsBoxes() const { return connection_ && !connection_->shells().layerShell; }

QRect WaylandScreenTakeover::boxArea()
{
    const wayland::SaverSurface* picture = primary();
    return picture ? drawnBox_.area(picture->pixelSize()) : QRect();
}

void WaylandScreenTakeover::drawInWindow(std::uint32_t)
{
    throw HostMissing("a Wayland session has no windows of other programs to draw in");
}

void WaylandScreenTakeover::drawOnRootWindow() { drawInWindow(0); }

void WaylandScreenTakeover::stop()
{
    surfaces_.clear();
    if (connection_)
        connection_->flush();
    window_.hide();
    Application::current().terminate();
}

} // namespace platform
