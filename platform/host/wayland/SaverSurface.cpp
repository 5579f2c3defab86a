/*
 * Covers one output with a Wayland surface and shows frames on it from a small pool of
 * shared-memory buffers. The constructor gives the surface its role and commits it empty; the
 * compositor's configure event then brings a size, which is passed on through the changed
 * callback. From then on present() repaints in a free buffer what that buffer has missed. If none
 * is free, the frame is owed until a release reports that drawing can go on. Owner callbacks run
 * through the guard, as they are called from inside libwayland's dispatch.
 */
#include "platform/host/wayland/SaverSurface.h"

#include <cstdint>

namespace platform::wayland {

namespace {

constexpr char surfaceNamespace[] = "screensaver";
// Anchored to opposite edges, a layer surface may leave its size at 0 and have the compositor
// choose it; no size is set here for that reason.
constexpr std::uint32_t allEdges = ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                                   ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT;
// A frame in flight and one being drawn are enough; more only when the compositor holds on to them.
constexpr std::size_t buffersKept = 3;

} // namespace

const zwlr_layer_surface_v1_listener SaverSurface::layerListener = {&SaverSurface::layerConfigure,
                                                                    &SaverSurface::layerClosed};
const xdg_surface_listener SaverSurface::surfaceListener = {&SaverSurface::surfaceConfigure};
// The two null entries are for events of xdg_toplevel versions 4 and 5. libwayland aborts on an
// event with a null handler, so binding the window manager at 4 or above needs handlers here.
const xdg_toplevel_listener SaverSurface::toplevelListener = {&SaverSurface::toplevelConfigure,
                                                              &SaverSurface::toplevelClose, nullptr, nullptr};

SaverSurface::SaverSurface(const Shells& shells, Output& output, std::function<void()> changed,
                           std::function<void()> frameOwed)
    : shm_(shells.shm), guard_(*shells.guard), output_(output), changed_(std::move(changed)),
      frameOwed_(std::move(frameOwed)), surface_(wl_compositor_create_surface(shells.compositor))
{
    if (shells.layerShell) {
        layer_.reset(zwlr_layer_shell_v1_get_layer_surface(shells.layerShell, surface_.get(), output.handle(),
                                                           ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, surfaceNamespace));
        zwlr_layer_surface_v1_add_listener(layer_.get(), &layerListener, this);
        zwlr_layer_surface_v1_set_anchor(layer_.get(), allEdges);
        // Nothing moves aside for it: panels stay where they are, under it.
        zwlr_layer_surface_v1_set_exclusive_zone(layer_.get(), -1);
        zwlr_layer_surface_v1_set_keyboard_interactivity(layer_.get(),
                                                         ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE);
    } else {
        // The role objects must go before the surface they belong to. The members are declared as
        // surface, xdg surface, toplevel, so destruction runs in the reverse, required order.
        xdgSurface_.reset(xdg_wm_base_get_xdg_surface(shells.windowManager, surface_.get()));
        xdg_surface_add_listener(xdgSurface_.get(), &surfaceListener, this);
        toplevel_.reset(xdg_surface_get_toplevel(xdgSurface_.get()));
        xdg_toplevel_add_listener(toplevel_.get(), &toplevelListener, this);
        xdg_toplevel_set_app_id(toplevel_.get(), "screensa");
        // Asked before the first commit, so that the first configure can already carry the
        // full-screen size.
        xdg_toplevel_set_fullscreen(toplevel_.get(), output.handle());
    }
    // The first commit, without a buffer, asks the compositor for a size.
    wl_surface_commit(surface_.get());
}

// A logical 1920x1080 at scale 2 gives 3840x2160. A default QSize is (-1, -1) and stays empty when
// multiplied, which is how present() knows that no size has come yet.
QSize SaverSurface::pixelSize() const { return logicalSize_ * output_.scale(); }

void SaverSurface::sized(QSize logical)
{
    // Stored before the callback, which may ask for pixelSize() or present at once.
    logicalSize_ = logical;
    if (changed_)
        guard_.run(changed_);
}

void SaverSurface::close()
{
    closed_ = true;
    if (changed_)
        guard_.run(changed_);
}

void SaverSurface::layerConfigure(void* data, zwlr_layer_surface_v1* layer, uint32_t serial, uint32_t width,
                                  uint32_t height)
{
    // The acknowledgement has to precede the commit that answers it, and the owner may commit from
    // within sized().
    zwlr_layer_surface_v1_ack_configure(layer, serial);
    static_cast<SaverSurface*>(data)->sized(QSize(static_cast<int>(width), static_cast<int>(height)));
}

void SaverSurface::layerClosed(void* data, zwlr_layer_surface_v1*) { static_cast<SaverSurface*>(data)->close(); }

void SaverSurface::toplevelConfigure(void* data, xdg_toplevel*, int32_t width, int32_t height, wl_array*)
{
    // Only kept here: a toplevel's configure is one part of a sequence that the xdg_surface
    // configure closes, and the size is applied there.
    static_cast<SaverSurface*>(data)->pendingToplevelSize_ = QSize(width, height);
}

void SaverSurface::surfaceConfigure(void* data, xdg_surface* surface, uint32_t serial)
{
    auto& self = *static_cast<SaverSurface*>(data);
    xdg_surface_ack_configure(surface, serial);
    // For a configure of 0x0 on a 3840x2160 mode at scale 2, the logical size becomes 1920x1080.
    // If the mode is unknown too, the owner is told nothing.
    QSize logical = self.pendingToplevelSize_;
    // A size of 0 leaves it to the client: the output's whole area.
    if (logical.isEmpty() && !self.output_.modeSize().isEmpty())
        logical = self.output_.modeSize() / self.output_.scale();
    if (!logical.isEmpty())
        self.sized(logical);
}

void SaverSurface::toplevelClose(void* data, xdg_toplevel*) { static_cast<SaverSurface*>(data)->close(); }

// After the removal each buffer still free has the wanted size, so the loop checks only busy().
// Buffers of an old size that are still held count towards the limit. The list keeps its elements
// in place, so the returned pointer survives later additions.
ShmBuffer* SaverSurface::freeBuffer(QSize size)
{
    // Buffers of an old size go once the compositor has let them go.
    buffers_.remove_if([size](const ShmBuffer& buffer) { return !buffer.busy() && buffer.size() != size; });
    for (ShmBuffer& buffer : buffers_) {
        if (!buffer.busy())
            return &buffer;
    }
    // A compositor slower than the frames holds them all: taking one from it
    // would tear, and a new one (33 MB at 4K) costs more than the frame.
    if (buffers_.size() >= buffersKept)
        return nullptr;
    ShmBuffer& buffer = buffers_.emplace_back(shm_, size);
    buffer.setReleased([this] { bufferReleased(); });
    return &buffer;
}

// owesFrame_ stays set until the next present(), so a release without a waiting frame causes no
// drawing.
void SaverSurface::bufferReleased()
{
    if (owesFrame_ && frameOwed_)
        guard_.run(frameOwed_);
}

void SaverSurface::present(const QRegion& changed, const std::function<void(QImage&, const QRegion&)>& paint)
{
    const QSize size = pixelSize();
    if (size.isEmpty())
        return;
    // Each buffer collects what it misses, held ones included. If A shows frame 1 and B is drawn
    // for frame 2, B's region covers the changes of both frames. A buffer that freeBuffer() makes
    // below is not in the list yet: its first region is the stale() it starts with.
    for (ShmBuffer& buffer : buffers_)
        buffer.stale() += changed;
    ShmBuffer* free = freeBuffer(size);
    // The change is not lost on this early return: it is already in the stale regions of the held
    // buffers.
    owesFrame_ = free == nullptr;
    if (!free)
        return;
    ShmBuffer& buffer = *free;
    const QRegion region = buffer.stale() & QRect(QPoint(), size);
    buffer.stale() = QRegion();
    if (region.isEmpty())
        return;
    paint(buffer.image(), region);
    // Scale, buffer and damage are pending state that the commit below applies together. Without
    // the scale, a 3840x2160 buffer would count as that many logical units instead of 1920x1080.
    wl_surface_set_buffer_scale(surface_.get(), output_.scale());
    wl_surface_attach(surface_.get(), buffer.handle(), 0, 0);
    // What was drawn holds what changed since the frame shown now.
    for (const QRect& part : region)
        wl_surface_damage_buffer(surface_.get(), part.x(), part.y(), part.width(), part.height());
    buffer.attached();
    wl_surface_commit(surface_.get());
}

void SaverSurface::setAboveWindows(bool above)
{
    // A toplevel has no layer to change, and sending set_layer to a layer surface older than the
    // request is a protocol error.
    if (!layer_ || zwlr_layer_surface_v1_get_version(layer_.get()) < ZWLR_LAYER_SURFACE_V1_SET_LAYER_SINCE_VERSION)
        return;
    zwlr_layer_surface_v1_set_layer(layer_.get(),
                                    above ? ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY : ZWLR_LAYER_SHELL_V1_LAYER_BOTTOM);
    zwlr_layer_surface_v1_set_keyboard_interactivity(layer_.get(),
                                                     above ? ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE
                                                           : ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE);
    // Layer and keyboard mode take effect on commit. No new buffer is attached, so the picture
    // stays.
    wl_surface_commit(surface_.get());
}

} // namespace platform::wayland
