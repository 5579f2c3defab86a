/*
 * Finds the pixel size of the first output a compositor announces, over a short-lived connection.
 * The registry listener binds that output during the first round trip, and its description comes
 * in with the second. A connection that fails, no output, or an output without a usable mode all
 * give nullopt.
 */
#include "platform/host/wayland/FirstOutput.h"

#include "platform/host/wayland/WaylandObject.h"
#include "platform/host/wayland/WaylandOutput.h"

#include <wayland-client.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace platform::wayland {

namespace {

struct Probe {
    // Events nobody listens to: the output needs a receiver, and this one ignores what it is told.
    ConnectionEvents none;
    CallbackGuard guard;
    // Declared last so that it is destroyed first, while the events and the guard it was given
    // still exist.
    std::optional<Output> first;
};

// Binding above the announced version is a protocol error, hence the smaller of the two: an output
// offered at 4 is bound at 3, one offered at 2 stays at 2.
void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version)
{
    auto& probe = *static_cast<Probe*>(data);
    // The first announced is the saver's first output too.
    if (!probe.first && std::strcmp(interface, wl_output_interface.name) == 0)
        probe.first.emplace(static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface,
                                                                     std::min<std::uint32_t>(version, 3))),
                            name, probe.none, probe.guard);
}

void globalRemove(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener registryListener{&global, &globalRemove};

} // namespace

std::optional<QSize> firstOutputPixelSize()
{
    const Object<wl_display> display(wl_display_connect(nullptr));
    if (!display)
        return std::nullopt;
    // Declared after the display, as is the registry, so both go before the connection's owner
    // does.
    Probe probe;
    const Object<wl_registry> registry(wl_display_get_registry(display.get()));
    wl_registry_add_listener(registry.get(), &registryListener, &probe);
    // The globals, then the first output's description.
    if (wl_display_roundtrip(display.get()) < 0 || !probe.first || wl_display_roundtrip(display.get()) < 0 ||
        !probe.first->described() || probe.first->modeSize().isEmpty())
        return std::nullopt;
    return probe.first->modeSize();
}

} // namespace platform::wayland
