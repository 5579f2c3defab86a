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
    // The surfaces are made from the connection's shells and outputs, so they go before it.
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
        [this, &output] {
            // A surface given another size shows all of what it draws again.
            const wayland::SaverSurface* first = primary();
            if (first && &first->output() == &output)
                painted_ = window_.rect();
            for (Cover& cover : covers_)
                if (cover.output == &output)
                    cover.painted = cover.widget->rect();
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
    // At once: another output may come at the same address before the next frame.
    for (const Cover& cover : covers_)
        if (cover.output == &output)
            events_.monitorUncovered(*cover.widget);
    covers_.remove_if([&output](const Cover& cover) { return cover.output == &output; });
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
    if (event->type() == QEvent::UpdateRequest && watched->isWidgetType() && paintedOf(*static_cast<QWidget*>(watched)))
        redraw_.start();
    if (event->type() == QEvent::Paint && !drawing_ && watched->isWidgetType()) {
        const auto* widget = static_cast<QWidget*>(watched);
        const QRegion& region = static_cast<QPaintEvent*>(event)->region();
        if (QRegion* painted = paintedOf(*widget->window()))
            *painted += region.translated(widget->mapTo(widget->window(), QPoint()));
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
        painted_ = window_.rect();
    }
    // Held, the surfaces stay without a buffer, off the screen: all is drawn once the hold lets go.
    const bool held = firstFrameHold() != nullptr;
    // A new first surface shows all of the window.
    if (picture != drawnPrimary_)
        painted_ = window_.rect();
    drawnPrimary_ = picture;
    if (picture && !held)
        present(*picture, window_, painted_, true);
    if (!held)
        painted_ = QRegion();

    followSurfaces(picture);
    const QColor colour = window_.palette().color(QPalette::Window);
    if (colour != coversColour_) {
        for (Cover& cover : covers_) {
            cover.widget->setColour(colour);
            cover.painted = cover.widget->rect();
        }
        coversColour_ = colour;
    }
    for (Cover& cover : covers_) {
        const auto surface = std::find_if(surfaces_.begin(), surfaces_.end(),
                                          [&cover](const auto& shown) { return &shown.output() == cover.output; });
        if (surface != surfaces_.end() && !held)
            present(*surface, *cover.widget, cover.painted, false);
    }
    connection_->flush();
}

void WaylandScreenTakeover::firstFrameShown()
{
    painted_ = window_.rect();
    for (Cover& cover : covers_)
        cover.painted = cover.widget->rect();
    redraw_.start();
}

void WaylandScreenTakeover::followSurfaces(const wayland::SaverSurface* picture)
{
    const auto goes = [this, picture](const Cover& cover) {
        return (picture && cover.output == &picture->output()) ||
               std::none_of(surfaces_.begin(), surfaces_.end(),
                            [&cover](const auto& surface) { return &surface.output() == cover.output; });
    };
    for (const Cover& cover : covers_)
        if (goes(cover))
            events_.monitorUncovered(*cover.widget);
    covers_.remove_if(goes);

    for (const wayland::SaverSurface& surface : surfaces_) {
        const QSize size = surface.pixelSize();
        // A cover comes once the compositor has sized its surface.
        if (&surface == picture || size.isEmpty())
            continue;
        auto found = std::find_if(covers_.begin(), covers_.end(),
                                  [&surface](const Cover& cover) { return cover.output == &surface.output(); });
        if (found == covers_.end()) {
            auto widget = std::make_unique<ScreenCover>(coversColour_, window_.cursor());
            widget->setAttribute(Qt::WA_DontShowOnScreen);
            widget->resize(size);
            found = covers_.insert(covers_.end(), {&surface.output(), std::move(widget), QRegion()});
            found->widget->show();
        } else if (found->widget->size() == size) {
            continue;
        }
        found->widget->resize(size);
        found->painted = found->widget->rect();
        events_.monitorCovered(*found->widget, size);
    }
}

QRegion* WaylandScreenTakeover::paintedOf(const QWidget& widget)
{
    if (&widget == &window_)
        return &painted_;
    for (Cover& cover : covers_)
        if (cover.widget.get() == &widget)
            return &cover.painted;
    return nullptr;
}

void WaylandScreenTakeover::present(wayland::SaverSurface& surface, QWidget& widget, QRegion& painted, bool withBox)
{
    // A frame owed since every buffer was busy has what changed in its buffers already.
    if (painted.isEmpty() && !surface.owesFrame())
        return;
    surface.present(painted, [this, &widget, withBox](QImage& image, const QRegion& region) {
        drawing_ = true;
        widget.render(&image, region.boundingRect().topLeft(), region);
        if (withBox)
            drawnBox_.render(image, region);
        drawing_ = false;
    });
    painted = QRegion();
}

void WaylandScreenTakeover::followBoxes()
{
    const QWidget* box = QApplication::activeModalWidget();
    const bool open = box && box->isVisible();
    if (open == boxOpen_)
        return;
    boxOpen_ = open;
    if (drawsBoxes()) {
        // What lay under the old box and what the new one covers; a box already
        // deleted took its place with it, so all of the window is drawn again.
        painted_ += drawnBox_.box() ? QRegion(boxArea()) : QRegion(window_.rect());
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

// The id is ignored there, so 0 serves: this too ends in HostMissing.
void WaylandScreenTakeover::drawOnRootWindow() { drawInWindow(0); }

void WaylandScreenTakeover::stop()
{
    surfaces_.clear();
    // Sent now, so that removing the surfaces does not wait for the loop, which is about to end.
    if (connection_)
        connection_->flush();
    window_.hide();
    Application::current().terminate();
}

} // namespace platform
