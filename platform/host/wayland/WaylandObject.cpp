/*
 * Gives each protocol and xkbcommon type its own letGo() overload, which ObjectDeleter picks when
 * an Object lets its pointer go. Most simply call the library's destroy or unref function;
 * outputs, seats, pointers and keyboards first look at the bound version, because their release
 * request came later than the interface itself.
 */
#include "platform/host/wayland/WaylandObject.h"

#include "wayland/wlr-layer-shell-unstable-v1-client-protocol.h"
#include "wayland/xdg-shell-client-protocol.h"

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdint>

namespace platform::wayland {

namespace {
// Compares the version the object was bound at, not the one the compositor offered; sending a
// request newer than that is a protocol error.
template <typename T> bool hasRelease(T* object, std::uint32_t since)
{
    return wl_proxy_get_version(reinterpret_cast<wl_proxy*>(object)) >= since;
}
} // namespace

void letGo(wl_buffer* object) { wl_buffer_destroy(object); }
void letGo(wl_compositor* object) { wl_compositor_destroy(object); }
void letGo(wl_display* object) { wl_display_disconnect(object); }
void letGo(wl_registry* object) { wl_registry_destroy(object); }
void letGo(wl_shm* object) { wl_shm_destroy(object); }
void letGo(wl_surface* object) { wl_surface_destroy(object); }
void letGo(xdg_surface* object) { xdg_surface_destroy(object); }
void letGo(xdg_toplevel* object) { xdg_toplevel_destroy(object); }
void letGo(xdg_wm_base* object) { xdg_wm_base_destroy(object); }
void letGo(zwlr_layer_shell_v1* object) { zwlr_layer_shell_v1_destroy(object); }
void letGo(zwlr_layer_surface_v1* object) { zwlr_layer_surface_v1_destroy(object); }
void letGo(xkb_context* object) { xkb_context_unref(object); }
void letGo(xkb_keymap* object) { xkb_keymap_unref(object); }
void letGo(xkb_state* object) { xkb_state_unref(object); }

void letGo(wl_output* object)
{
    hasRelease(object, WL_OUTPUT_RELEASE_SINCE_VERSION) ? wl_output_release(object) : wl_output_destroy(object);
}

void letGo(wl_seat* object)
{
    // wl_seat has release from version 5 and Connection binds at most 4, so its seats take the
    // destroy branch.
    hasRelease(object, WL_SEAT_RELEASE_SINCE_VERSION) ? wl_seat_release(object) : wl_seat_destroy(object);
}

void letGo(wl_pointer* object)
{
    // A pointer inherits the version of the seat it came from.
    hasRelease(object, WL_POINTER_RELEASE_SINCE_VERSION) ? wl_pointer_release(object) : wl_pointer_destroy(object);
}

void letGo(wl_keyboard* object)
{
    hasRelease(object, WL_KEYBOARD_RELEASE_SINCE_VERSION) ? wl_keyboard_release(object) : wl_keyboard_destroy(object);
}

} // namespace platform::wayland
