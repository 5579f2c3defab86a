#pragma once

#include "platform/host/wayland/SaverSurface.h"
#include "platform/host/wayland/SeatInput.h"
#include "platform/host/wayland/WaylandObject.h"
#include "platform/host/wayland/WaylandOutput.h"

#include <QObject>
#include <QSocketNotifier>

#include <wayland-client.h>

#include <list>
#include <memory>

namespace platform::wayland {

// The saver's own connection to the compositor, beside Qt's: the globals it takes the screen with, the outputs in
// the compositor's order and the seats. Its events are read in Qt's message loop.
class Connection : public QObject {
    Q_OBJECT

public:
    // Throws std::runtime_error when the compositor cannot be reached or offers neither the layer shell nor the xdg
    // shell. events: told of the outputs, the input and the connection's end, for as long as it lives.
    explicit Connection(ConnectionEvents& events);
    ~Connection() override;

    const Shells& shells() const { return shells_; }
    // In the order the compositor announced them: the first is the primary.
    std::list<Output>& outputs() { return outputs_; }
    // Waits until the compositor has answered every request sent so far.
    void roundTrip();
    // Sends what is queued.
    void flush();

private:
    static void global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version);
    static void globalRemove(void* data, wl_registry*, uint32_t name);
    static void ping(void*, xdg_wm_base* windowManager, uint32_t serial);
    static const wl_registry_listener registryListener;
    static const xdg_wm_base_listener windowManagerListener;

    void readEvents();
    void checkConnection();

    ConnectionEvents& events_;
    CallbackGuard guard_;
    Object<wl_display> display_;
    Object<wl_registry> registry_;
    Object<wl_compositor> compositor_;
    Object<wl_shm> shm_;
    Object<zwlr_layer_shell_v1> layerShell_;
    Object<xdg_wm_base> windowManager_;
    Shells shells_;
    std::list<Output> outputs_;
    std::list<SeatInput> seats_;
    std::unique_ptr<QSocketNotifier> notifier_;
    QMetaObject::Connection aboutToBlock_;
};

} // namespace platform::wayland
