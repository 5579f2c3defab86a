/*
 * Opens a Wayland connection, binds the globals needed to cover the screen and keeps the outputs
 * and seats as they come and go. The constructor makes two round trips itself; after that a socket
 * notifier drives readEvents() and the event dispatcher's aboutToBlock signal drives flush(). The
 * registry listeners run their bodies in guard_, and an exception kept there is raised once the
 * dispatch has returned. roundTrip(), flush() and readEvents() end with checkConnection(), which
 * reports a broken connection, and then rethrow().
 */
#include "platform/host/wayland/WaylandConnection.h"

#include "platform/widgets/Handler.h"

#include <QAbstractEventDispatcher>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace platform::wayland {

namespace {

// Binds at the lower of the two versions, as asking for more than was offered is a protocol error:
// 6 offered and 4 wanted gives 4, 3 offered gives 3.
template <typename T>
T* bind(wl_registry* registry, uint32_t name, const wl_interface& interface, uint32_t offered, uint32_t wanted)
{
    return static_cast<T*>(wl_registry_bind(registry, name, &interface, std::min(offered, wanted)));
}

} // namespace

const wl_registry_listener Connection::registryListener = {&Connection::global, &Connection::globalRemove};
const xdg_wm_base_listener Connection::windowManagerListener = {&Connection::ping};

Connection::Connection(ConnectionEvents& events) : events_(events), display_(wl_display_connect(nullptr))
{
    if (!display_)
        throw std::runtime_error("cannot connect to the Wayland compositor");
    registry_.reset(wl_display_get_registry(display_.get()));
    wl_registry_add_listener(registry_.get(), &registryListener, this);
    shells_.guard = &guard_;
    // The globals, then the outputs' descriptions.
    for (int round = 0; round < 2; ++round) {
        // The first trip brings the registry's globals, which global() binds; the second brings
        // the events those new objects send in answer. checkConnection() cannot serve here, since
        // notifier_ does not exist yet.
        if (wl_display_roundtrip(display_.get()) < 0)
            throw std::runtime_error("the Wayland compositor broke the connection");
        guard_.rethrow();
    }
    if (!shells_.compositor || !shells_.shm || !(shells_.layerShell || shells_.windowManager))
        throw std::runtime_error("the Wayland compositor offers no way to cover the screen");

    notifier_ = std::make_unique<QSocketNotifier>(wl_display_get_fd(display_.get()), QSocketNotifier::Read);
    // What the listeners threw is reported as a handler's failure is.
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { runHandler([this] { readEvents(); }); });
    // Requests made by the handlers go out before the loop sleeps.
    aboutToBlock_ = connect(QThread::currentThread()->eventDispatcher(), &QAbstractEventDispatcher::aboutToBlock, this,
                            [this] { runHandler([this] { flush(); }); });
}

Connection::~Connection()
{
    // Stops flush() from running on a connection half taken down.
    disconnect(aboutToBlock_);
    notifier_.reset();
    seats_.clear();
    outputs_.clear();
    windowManager_.reset();
    layerShell_.reset();
    shm_.reset();
    compositor_.reset();
    registry_.reset();
    // Sends the requests queued by the resets above before the display_ member closes the
    // connection.
    if (display_)
        wl_display_flush(display_.get());
}

void Connection::global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    auto& self = *static_cast<Connection*>(data);
    self.guard_.run([&] {
        const auto is = [interface](const wl_interface& known) { return std::strcmp(interface, known.name) == 0; };
        if (is(wl_compositor_interface)) {
            // Version 4 has damage in buffer pixels.
            self.compositor_.reset(bind<wl_compositor>(registry, name, wl_compositor_interface, version, 4));
            // shells_ borrows plain pointers; the Object members stay the owners.
            self.shells_.compositor = self.compositor_.get();
        } else if (is(wl_shm_interface)) {
            self.shm_.reset(bind<wl_shm>(registry, name, wl_shm_interface, version, 1));
            self.shells_.shm = self.shm_.get();
        } else if (is(zwlr_layer_shell_v1_interface)) {
            // Version 2 moves a surface between layers.
            self.layerShell_.reset(
                bind<zwlr_layer_shell_v1>(registry, name, zwlr_layer_shell_v1_interface, version, 4));
            self.shells_.layerShell = self.layerShell_.get();
        } else if (is(xdg_wm_base_interface)) {
            self.windowManager_.reset(bind<xdg_wm_base>(registry, name, xdg_wm_base_interface, version, 1));
            xdg_wm_base_add_listener(self.windowManager_.get(), &windowManagerListener, &self);
            self.shells_.windowManager = self.windowManager_.get();
        } else if (is(wl_output_interface)) {
            // Version 2 tells the scale and when a description is complete.
            if (version >= 2)
                self.outputs_.emplace_back(bind<wl_output>(registry, name, wl_output_interface, version, 3), name,
                                           self.events_, self.guard_);
        } else if (is(wl_seat_interface)) {
            // Version 5 adds pointer frames, which the saver does not need.
            self.seats_.emplace_back(bind<wl_seat>(registry, name, wl_seat_interface, version, 4), name, self.events_,
                                     self.guard_);
        }
    });
}

void Connection::globalRemove(void* data, wl_registry*, uint32_t name)
{
    auto& self = *static_cast<Connection*>(data);
    self.guard_.run([&] {
        // A name can belong to an output, a seat or a global not kept here; the last matches
        // nothing.
        const auto output = std::find_if(self.outputs_.begin(), self.outputs_.end(),
                                         [name](const Output& known) { return known.globalName() == name; });
        if (output != self.outputs_.end()) {
            // Told before the erase, since the receiver finds its surfaces by the output's address
            // while they still refer to it.
            self.events_.outputRemoved(*output);
            self.outputs_.erase(output);
        }
        self.seats_.remove_if([name](const SeatInput& seat) { return seat.globalName() == name; });
    });
}

// Answered at once with the same serial, by which the compositor knows the client still responds.
void Connection::ping(void*, xdg_wm_base* windowManager, uint32_t serial) { xdg_wm_base_pong(windowManager, serial); }

void Connection::roundTrip()
{
    wl_display_roundtrip(display_.get());
    checkConnection();
    guard_.rethrow();
}

void Connection::flush()
{
    // Events that a round trip read past its end wait in the queue, not on the socket.
    wl_display_dispatch_pending(display_.get());
    wl_display_flush(display_.get());
    checkConnection();
    guard_.rethrow();
}

void Connection::readEvents()
{
    wl_display* display = display_.get();
    // Reading can only be prepared while the queue is empty, so events already queued are
    // dispatched until it is; a successful prepare must be followed by a read or a cancel.
    while (wl_display_prepare_read(display) != 0)
        wl_display_dispatch_pending(display);
    wl_display_read_events(display);
    wl_display_dispatch_pending(display);
    checkConnection();
    guard_.rethrow();
}

void Connection::checkConnection()
{
    const int error = wl_display_get_error(display_.get());
    // The enabled notifier doubles as the mark that the loss is not yet reported. It is disabled
    // before lost(), whose receiver may call flush() and so come back here.
    if (!notifier_->isEnabled() || error == 0)
        return;
    // Nothing more comes from a broken connection.
    notifier_->setEnabled(false);
    // True when the other end closed the socket; a protocol error, for one, gives false.
    events_.lost(error == EPIPE || error == ECONNRESET);
}

} // namespace platform::wayland
