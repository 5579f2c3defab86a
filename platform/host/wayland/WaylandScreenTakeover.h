#pragma once

#include "platform/host/ScreenCover.h"
#include "platform/host/ScreenTakeover.h"
#include "platform/host/wayland/ConnectionEvents.h"
#include "platform/host/wayland/DrawnBox.h"
#include "platform/host/wayland/SaverSurface.h"
#include "platform/host/wayland/WaylandConnection.h"

#include <QColor>
#include <QObject>
#include <QRegion>
#include <QTimer>

#include <list>
#include <memory>

namespace platform {

// The take-over in a Wayland session. A client cannot place Qt's windows above the others, so Qt never
// shows the saver window: it is painted into one surface per output of our own connection, whose seat is
// the saver's input. The first output shows the window, each other one a cover widget of its own (in the
// window's colour, or the window's pictures for it), painted the same way.
class WaylandScreenTakeover : public QObject, public ScreenTakeover, private wayland::ConnectionEvents {
    Q_OBJECT

public:
    WaylandScreenTakeover(QWidget& window, Events& events);
    ~WaylandScreenTakeover() override;

    void stop() override;

protected:
    void takeFullScreen() override;
    // There are no windows of other programs to draw in.
    void drawInWindow(std::uint32_t window) override;
    void drawOnRootWindow() override;
    void firstFrameShown() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the connection tells, from inside the compositor's events.
    void outputDescribed(wayland::Output& output) override;
    void outputRemoved(wayland::Output& output) override;
    void pointerMoved() override;
    void pointerAt(wl_surface* surface, QPointF point) override;
    void leftButton(bool pressed) override;
    void keyPressed(QKeyEvent* event) override;
    void lost(bool displayGone) override;

    // A further output's cover: never shown by Qt, painted into its output's surface.
    struct Cover {
        const wayland::Output* output;
        std::unique_ptr<ScreenCover> widget;
        // Where Qt has painted it since it was last drawn.
        QRegion painted;
    };

    void cover(wayland::Output& output);
    void uncover(const wayland::Output& output);
    wayland::SaverSurface* primary();
    // Draws what has changed: the saver window on the primary output, the covers on the others.
    void draw();
    // A cover for each surface but the primary's, sized to it.
    void followSurfaces(const wayland::SaverSurface* picture);
    // Where Qt has painted the widget (the window or a cover), or nothing when it is neither.
    QRegion* paintedOf(const QWidget& widget);
    // Puts what changed of the widget into the surface (all of it when Qt painted nothing of it).
    void present(wayland::SaverSurface& surface, QWidget& widget, QRegion& painted, bool withBox);
    // While a box is open the surfaces go under the windows and leave the keyboard, so the box stands above
    // and gets the keys; they come back over all when it closes. Without the layer shell the box is drawn
    // in the primary surface instead.
    void followBoxes();
    bool drawsBoxes() const;
    QRect boxArea();

    QWidget& window_;
    Events& events_;
    std::unique_ptr<wayland::Connection> connection_;
    std::list<wayland::SaverSurface> surfaces_;
    QTimer redraw_;
    QTimer boxCheck_;
    std::list<Cover> covers_;
    // What the covers show.
    QColor coversColour_;
    // Where Qt has painted the saver window since it was last drawn, in its
    // pixels; our own drawing of it is not counted.
    QRegion painted_;
    bool drawing_ = false;
    wayland::SaverSurface* drawnPrimary_ = nullptr;
    bool boxOpen_ = false;
    wayland::DrawnBox drawnBox_;
};

} // namespace platform
