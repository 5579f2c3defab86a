/*
 * Tells from two settings whether Qt will use X, and keeps an xcb connection that can be asked for
 * screen and window sizes.
 */
#include "platform/host/DisplayCheck.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace platform {

bool usesXDisplay(std::string_view qtPlatform, std::string_view waylandDisplay)
{
    if (qtPlatform.empty())
        return waylandDisplay.empty();
    // A list of platforms to try ("xcb;wayland"), each with its options after a colon ("xcb:option").
    const std::string_view first = qtPlatform.substr(0, qtPlatform.find(';'));
    // "xcb:option;wayland" is cut to "xcb:option", then to "xcb"; without a separator the whole
    // text stays.
    return first.substr(0, first.find(':')) == "xcb";
}

// xcb_connect returns an object even when it fails, so opens() asks for its error state and the
// destructor disconnects in either case.
XDisplayHold::XDisplayHold() : connection_(xcb_connect(nullptr, nullptr)) {}

XDisplayHold::~XDisplayHold() { xcb_disconnect(connection_); }

bool XDisplayHold::opens() const { return xcb_connection_has_error(connection_) == 0; }

std::optional<std::pair<int, int>> XDisplayHold::screenSize() const
{
    if (!opens())
        return std::nullopt;
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    if (screens.rem == 0)
        return std::nullopt;
    return std::pair<int, int>(screens.data->width_in_pixels, screens.data->height_in_pixels);
}

std::optional<std::pair<int, int>> XDisplayHold::windowSize(std::uint32_t window) const
{
    if (!opens())
        return std::nullopt;
    xcb_generic_error_t* error = nullptr;
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), &error);
    // The caller owns both reply and error; for an unknown window the reply is null and the error
    // is set.
    std::free(error);
    if (!geometry)
        return std::nullopt;
    const std::pair<int, int> size(geometry->width, geometry->height);
    std::free(geometry);
    return size;
}

} // namespace platform
