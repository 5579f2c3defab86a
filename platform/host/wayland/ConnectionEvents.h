#pragma once

#include <wayland-client.h>

#include <QPointF>

class QKeyEvent;

namespace platform::wayland {

class Output;

// What the saver's connection tells its owner, the back-end's one seam: told from inside the compositor's events (a
// throw is kept by the CallbackGuard). Each does nothing unless overridden.
class ConnectionEvents {
public:
    virtual ~ConnectionEvents() = default;

    // An output fully described: new, or changed (its scale).
    virtual void outputDescribed(Output&) {}
    // An output about to go.
    virtual void outputRemoved(Output&) {}
    virtual void pointerMoved() {}
    // The surface under the pointer and the point, in its logical units.
    virtual void pointerAt(wl_surface*, QPointF) {}
    // The left button pressed or released.
    virtual void leftButton(bool /*pressed*/) {}
    virtual void keyPressed(QKeyEvent*) {}
    // The compositor has gone (displayGone), or ended the connection over a protocol error.
    virtual void lost(bool /*displayGone*/) {}
};

} // namespace platform::wayland
