#pragma once

#include <memory>

namespace platform::wayland {

// A protocol object that is destroyed with the request its interface names.
template <auto Destroy> struct ObjectDeleter {
    template <typename T> void operator()(T* object) const { Destroy(object); }
};
template <typename T, auto Destroy> using Object = std::unique_ptr<T, ObjectDeleter<Destroy>>;

} // namespace platform::wayland
