#pragma once

#include "platform/host/wayland/ConnectionEvents.h"
#include "platform/host/wayland/WaylandObject.h"

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <QKeyEvent>

namespace platform::wayland {

// One seat's keyboard and pointer over the saver's surfaces: keys go to the saver as Qt key events,
// pointer motion as movements, and the pointer's place and left button to a box drawn in a surface; the
// pointer is invisible over every surface.
class SeatInput {
public:
    SeatInput(wl_seat* seat, std::uint32_t globalName, ConnectionEvents& events, CallbackGuard& guard);
    ~SeatInput();
    SeatInput(const SeatInput&) = delete;
    SeatInput& operator=(const SeatInput&) = delete;

    // The registry's number for the seat, by which a removal names it.
    std::uint32_t globalName() const { return globalName_; }

private:
    static void capabilities(void* data, wl_seat*, uint32_t capabilities);
    static void name(void*, wl_seat*, const char*);
    static void pointerEnter(void* data, wl_pointer* pointer, uint32_t serial, wl_surface* surface, wl_fixed_t x,
                             wl_fixed_t y);
    static void pointerLeave(void*, wl_pointer*, uint32_t, wl_surface*);
    static void pointerMotion(void* data, wl_pointer*, uint32_t, wl_fixed_t x, wl_fixed_t y);
    static void pointerButton(void* data, wl_pointer*, uint32_t, uint32_t, uint32_t button, uint32_t state);
    static void pointerAxis(void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t);
    static void keymap(void* data, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size);
    static void keyboardEnter(void*, wl_keyboard*, uint32_t, wl_surface*, wl_array*);
    static void keyboardLeave(void*, wl_keyboard*, uint32_t, wl_surface*);
    static void key(void* data, wl_keyboard*, uint32_t, uint32_t, uint32_t key, uint32_t state);
    static void modifiers(void* data, wl_keyboard*, uint32_t, uint32_t depressed, uint32_t latched, uint32_t locked,
                          uint32_t group);
    static void repeatInfo(void*, wl_keyboard*, int32_t, int32_t);
    static const wl_seat_listener seatListener;
    static const wl_pointer_listener pointerListener;
    static const wl_keyboard_listener keyboardListener;

    Object<wl_seat> seat_;
    std::uint32_t globalName_;
    ConnectionEvents& events_;
    CallbackGuard& guard_;
    wl_surface* pointerSurface_ = nullptr;
    Object<wl_pointer> pointer_;
    Object<wl_keyboard> keyboard_;
    Object<xkb_context> context_;
    Object<xkb_keymap> keymap_;
    Object<xkb_state> state_;
};

} // namespace platform::wayland
