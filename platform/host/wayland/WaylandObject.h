#pragma once

#include <exception>
#include <memory>
#include <utility>

// The protocol objects the back-end holds.
struct wl_buffer;
struct wl_compositor;
struct wl_display;
struct wl_keyboard;
struct wl_output;
struct wl_pointer;
struct wl_registry;
struct wl_seat;
struct wl_shm;
struct wl_surface;
struct xdg_surface;
struct xdg_toplevel;
struct xdg_wm_base;
struct zwlr_layer_shell_v1;
struct zwlr_layer_surface_v1;
struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace platform::wayland {

// Each object let go by its interface's request: release where the bound version has one (the compositor
// frees its side too), else destroy. Out of line because the scanner's requests are static inline, and a
// member type over them would have internal linkage in every header.
void letGo(wl_buffer* object);
void letGo(wl_compositor* object);
void letGo(wl_display* object);
void letGo(wl_keyboard* object);
void letGo(wl_output* object);
void letGo(wl_pointer* object);
void letGo(wl_registry* object);
void letGo(wl_seat* object);
void letGo(wl_shm* object);
void letGo(wl_surface* object);
void letGo(xdg_surface* object);
void letGo(xdg_toplevel* object);
void letGo(xdg_wm_base* object);
void letGo(zwlr_layer_shell_v1* object);
void letGo(zwlr_layer_surface_v1* object);
void letGo(xkb_context* object);
void letGo(xkb_keymap* object);
void letGo(xkb_state* object);

struct ObjectDeleter {
    template <typename T> void operator()(T* object) const { letGo(object); }
};
template <typename T> using Object = std::unique_ptr<T, ObjectDeleter>;

// libwayland calls the listeners from C, which an exception must not cross: a listener's body runs through
// run(), which keeps the first exception, raised again once the dispatch has returned (rethrow()).
class CallbackGuard {
public:
    template <class Body> void run(Body&& body) noexcept
    {
        try {
            std::forward<Body>(body)();
        } catch (...) {
            if (!kept_)
                kept_ = std::current_exception();
        }
    }
    void rethrow()
    {
        if (kept_)
            std::rethrow_exception(std::exchange(kept_, nullptr));
    }

private:
    std::exception_ptr kept_;
};

} // namespace platform::wayland
