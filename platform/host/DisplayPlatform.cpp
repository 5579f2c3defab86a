#include "platform/host/DisplayPlatform.h"

#include <wayland-client.h>

#include <cstdlib>

namespace platform {

std::string displayPlatform(std::string_view userChoice, bool compositorAnswers)
{
    if (!userChoice.empty())
        return std::string(userChoice);
    return compositorAnswers ? "wayland" : "xcb";
}

bool waylandCompositorAnswers()
{
    const char* name = std::getenv("WAYLAND_DISPLAY");
    // Without a name libwayland would try "wayland-0" all the same.
    if (!name || !*name)
        return false;
    // A name is looked up in the runtime folder; without one libwayland
    // would say so on the error stream, before the program's own line.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (name[0] != '/' && (!runtime || !*runtime))
        return false;
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return false;
    wl_display_disconnect(display);
    return true;
}

std::string chooseDisplayPlatform()
{
    const char* userChoice = std::getenv("QT_QPA_PLATFORM");
    const std::string platform = displayPlatform(userChoice ? userChoice : "", waylandCompositorAnswers());
    setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    return platform;
}

} // namespace platform
