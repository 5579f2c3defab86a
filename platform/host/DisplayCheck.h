#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

struct xcb_connection_t;

namespace platform {

// Qt ends a program whose display it cannot open with an abort and a core
// dump; the program looks first and says so in one line instead.

// The line that says so, after "<program>: ".
inline constexpr std::string_view noDisplayMessage =
    "cannot open the display; run it inside an X or Wayland session, or set DISPLAY or WAYLAND_DISPLAY";

// Whether Qt will draw on the X display: QT_QPA_PLATFORM names xcb first, or is unset or empty outside a Wayland
// session (WAYLAND_DISPLAY unset or empty). Other platforms (offscreen, wayland) report their own failures.
bool usesXDisplay(std::string_view qtPlatform, std::string_view waylandDisplay);

// A connection to DISPLAY held until Qt has its own: an X server whose last client goes resets (unless
// started with -noreset), and Qt's connection, made during the reset, would fail.
class XDisplayHold {
public:
    XDisplayHold();
    ~XDisplayHold();
    XDisplayHold(const XDisplayHold&) = delete;
    XDisplayHold& operator=(const XDisplayHold&) = delete;

    // Whether the display accepted the connection.
    bool opens() const;
    // The first screen's width and height in pixels; nothing without a connection.
    std::optional<std::pair<int, int>> screenSize() const;
    // A window's width and height in pixels; nothing without a connection or such a window.
    std::optional<std::pair<int, int>> windowSize(std::uint32_t window) const;

private:
    xcb_connection_t* connection_;
};

} // namespace platform
