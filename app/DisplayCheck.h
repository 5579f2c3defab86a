#pragma once

#include <string_view>

// Qt ends a program whose display it cannot open with an abort and a core
// dump; the program looks first and says so in one line instead.

// The line that says so, after "<program>: ".
inline constexpr std::string_view NoDisplayMessage =
    "cannot open the display; run it inside an X or Wayland session, or set DISPLAY or WAYLAND_DISPLAY";

// Whether Qt will draw on the X display: QT_QPA_PLATFORM names xcb first, or
// is unset or empty outside a Wayland session (WAYLAND_DISPLAY unset or
// empty). Other platforms (offscreen, wayland) report their own failures.
bool usesXDisplay(std::string_view qtPlatform, std::string_view waylandDisplay);

// Whether the X display that DISPLAY names accepts a connection.
bool xDisplayOpens();
