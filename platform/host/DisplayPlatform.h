#pragma once

#include <string>
#include <string_view>

namespace platform {

// Qt's platform is chosen before Qt starts: left to itself, Qt 6.4 tries Wayland and then X11 wherever
// WAYLAND_DISPLAY is set, and aborts when neither answers.

// The platform Qt is to run: the user's own choice (QT_QPA_PLATFORM) when
// made, else "wayland" when a compositor answers, else "xcb".
std::string displayPlatform(std::string_view userChoice, bool compositorAnswers);

// Whether WAYLAND_DISPLAY names a compositor that accepts a connection.
bool waylandCompositorAnswers();

// Sets QT_QPA_PLATFORM to the platform chosen from the environment and returns it.
std::string chooseDisplayPlatform();

} // namespace platform
