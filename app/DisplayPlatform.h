#pragma once

#include <string>
#include <string_view>

// Qt 6.4 starts on X11 unless it is told otherwise, even in a Wayland
// session, where it then fails without an X display. The platform is chosen
// before Qt starts.

// The platform Qt is to run: the user's own choice (QT_QPA_PLATFORM) when
// made, else "wayland" when a compositor answers, else none (Qt's default,
// X11).
std::string displayPlatform(std::string_view userChoice, bool compositorAnswers);

// Whether WAYLAND_DISPLAY names a compositor that accepts a connection.
bool waylandCompositorAnswers();

// Sets QT_QPA_PLATFORM to the platform chosen from the environment and
// returns it.
std::string chooseDisplayPlatform();
