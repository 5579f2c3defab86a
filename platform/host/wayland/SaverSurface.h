#pragma once

#include "platform/host/wayland/ShmBuffer.h"
#include "platform/host/wayland/WaylandObject.h"
#include "platform/host/wayland/WaylandOutput.h"

#include "wayland/wlr-layer-shell-unstable-v1-client-protocol.h"
#include "wayland/xdg-shell-client-protocol.h"

#include <QImage>
#include <QRegion>
#include <QSize>

#include <functional>
#include <list>

namespace platform::wayland {

// The shells a surface can take the screen with, as the compositor offers them.
struct Shells {
    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    zwlr_layer_shell_v1* layerShell = nullptr; // none on compositors without the layer shell
    xdg_wm_base* windowManager = nullptr;
    // Where the surfaces' listeners keep what they throw.
    CallbackGuard* guard = nullptr;
};

// One output's cover: where the layer shell is offered, an overlay layer surface anchored to every edge,
// with the keyboard; else a full-screen toplevel on that output. Drawn at the output's scale, so its
// pixels are the output's own.
class SaverSurface {
public:
    // changed: told when the compositor has given it (another) size, or has taken it away (closed() then).
    // frameOwed: told when a frame that found every buffer in the compositor's hands can be drawn now.
    SaverSurface(const Shells& shells, Output& output, std::function<void()> changed,
                 std::function<void()> frameOwed = {});
    SaverSurface(const SaverSurface&) = delete;
    SaverSurface& operator=(const SaverSurface&) = delete;

    Output& output() const { return output_; }
    wl_surface* surface() const { return surface_.get(); }
    bool closed() const { return closed_; }
    // The size in the output's pixels; empty until the compositor sizes it.
    QSize pixelSize() const;
    // Shows a frame in which `changed` (surface pixels) is new: paint draws that region into the image,
    // which holds an older frame elsewhere (whatever changed since then is in the region too). While the
    // compositor holds every buffer the frame waits (no buffer is taken from it, none is made): frameOwed is
    // told when one comes back, and the next present draws all that changed meanwhile.
    void present(const QRegion& changed, const std::function<void(QImage&, const QRegion&)>& paint);
    bool owesFrame() const { return owesFrame_; }
    // Above every window with the keyboard, or under the windows without
    // it (a box of the saver must stand above it and get the keys).
    void setAboveWindows(bool above);

private:
    static void layerConfigure(void* data, zwlr_layer_surface_v1*, uint32_t serial, uint32_t width, uint32_t height);
    static void layerClosed(void* data, zwlr_layer_surface_v1*);
    static void surfaceConfigure(void* data, xdg_surface*, uint32_t serial);
    static void toplevelConfigure(void* data, xdg_toplevel*, int32_t width, int32_t height, wl_array*);
    static void toplevelClose(void* data, xdg_toplevel*);
    static const zwlr_layer_surface_v1_listener layerListener;
    static const xdg_surface_listener surfaceListener;
    static const xdg_toplevel_listener toplevelListener;

    void sized(QSize logical);
    void close();
    // A buffer of that size the compositor does not hold, or null when it holds as many as are kept.
    ShmBuffer* freeBuffer(QSize size);
    void bufferReleased();

    wl_shm* shm_;
    CallbackGuard& guard_;
    Output& output_;
    std::function<void()> changed_;
    std::function<void()> frameOwed_;
    bool closed_ = false;
    bool owesFrame_ = false;
    Object<wl_surface> surface_;
    Object<zwlr_layer_surface_v1> layer_;
    Object<xdg_surface> xdgSurface_;
    Object<xdg_toplevel> toplevel_;
    QSize logicalSize_;
    QSize pendingToplevelSize_;
    std::list<ShmBuffer> buffers_;
};

} // namespace platform::wayland
