#include "platform/host/DisplayCheck.h"

#include <xcb/xcb.h>

namespace platform {

bool usesXDisplay(std::string_view qtPlatform, std::string_view waylandDisplay)
{
    if (qtPlatform.empty())
        return waylandDisplay.empty();
    // A list of platforms to try ("xcb;wayland"), each with its options after a colon ("xcb:option").
    const std::string_view first = qtPlatform.substr(0, qtPlatform.find(';'));
    return first.substr(0, first.find(':')) == "xcb";
}

XDisplayHold::XDisplayHold() : connection_(xcb_connect(nullptr, nullptr)) {}

XDisplayHold::~XDisplayHold() { xcb_disconnect(connection_); }

bool XDisplayHold::opens() const { return xcb_connection_has_error(connection_) == 0; }

} // namespace platform
