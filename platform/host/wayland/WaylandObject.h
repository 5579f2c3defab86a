#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

namespace platform::wayland {

// A protocol object that is destroyed with the request its interface names.
template <auto Destroy> struct ObjectDeleter {
    template <typename T> void operator()(T* object) const { Destroy(object); }
};
template <typename T, auto Destroy> using Object = std::unique_ptr<T, ObjectDeleter<Destroy>>;

// A protocol object whose interface has a release request from a version on:
// let go with it where the bound version has it (the compositor then frees
// its side too), destroyed on our side alone before.
template <auto Release, auto Destroy, std::uint32_t ReleaseSince> struct ReleasingDeleter {
    template <typename T> void operator()(T* object) const
    {
        if (wl_proxy_get_version(reinterpret_cast<wl_proxy*>(object)) >= ReleaseSince)
            Release(object);
        else
            Destroy(object);
    }
};
template <typename T, auto Release, auto Destroy, std::uint32_t ReleaseSince>
using ReleasedObject = std::unique_ptr<T, ReleasingDeleter<Release, Destroy, ReleaseSince>>;

// libwayland calls the back-end's listeners from C code, which an exception
// must not cross. A listener's body runs through run(), which keeps the
// first exception; the connection raises it again once the dispatch has
// returned (rethrow()).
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
