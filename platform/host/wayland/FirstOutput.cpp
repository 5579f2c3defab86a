#include "platform/host/wayland/FirstOutput.h"

#include <wayland-client.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace platform::wayland {

namespace {

struct Probe {
    wl_output* output = nullptr;
    std::optional<std::pair<int, int>> mode;
};

void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version)
{
    auto& probe = *static_cast<Probe*>(data);
    // The first announced is the saver's first output too.
    if (!probe.output && std::strcmp(interface, wl_output_interface.name) == 0)
        probe.output = static_cast<wl_output*>(
            wl_registry_bind(registry, name, &wl_output_interface, std::min<std::uint32_t>(version, 2)));
}

void globalRemove(void*, wl_registry*, std::uint32_t) {}

void geometry(void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, const char*,
              const char*, std::int32_t)
{}

void mode(void* data, wl_output*, std::uint32_t flags, std::int32_t width, std::int32_t height, std::int32_t)
{
    if (flags & WL_OUTPUT_MODE_CURRENT)
        static_cast<Probe*>(data)->mode = std::pair<int, int>(width, height);
}

void done(void*, wl_output*) {}

void scale(void*, wl_output*, std::int32_t) {}

const wl_registry_listener registryListener{&global, &globalRemove};
// Bound at version 2 at most: its later events never come.
const wl_output_listener outputListener{&geometry, &mode, &done, &scale, nullptr, nullptr};

} // namespace

std::optional<std::pair<int, int>> firstOutputPixelSize()
{
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return std::nullopt;
    Probe probe;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &probe);
    if (wl_display_roundtrip(display) >= 0 && probe.output) {
        wl_output_add_listener(probe.output, &outputListener, &probe);
        wl_display_roundtrip(display);
    }
    if (probe.output)
        wl_output_destroy(probe.output);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return probe.mode;
}

} // namespace platform::wayland
