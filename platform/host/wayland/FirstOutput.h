#pragma once

#include <QSize>

#include <optional>

namespace platform::wayland {

// The current mode of the compositor's first output, in pixels: the size the saver's surface on it has at an
// integer scale. Asked on a connection of its own (any thread may ask); nothing without a compositor or an output.
std::optional<QSize> firstOutputPixelSize();

} // namespace platform::wayland
