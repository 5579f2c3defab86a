/*
 * Collects one output's current mode and scale as its events arrive and tells ConnectionEvents at
 * done, which closes each batch. The listener holds this object's address, so it must not move.
 */
#include "platform/host/wayland/WaylandOutput.h"

namespace platform::wayland {

// Names and descriptions (version 4) are not asked for.
const wl_output_listener Output::listener = {&Output::geometry, &Output::mode, &Output::done,
                                             &Output::scale,    nullptr,       nullptr};

Output::Output(wl_output* output, std::uint32_t globalName, ConnectionEvents& events, CallbackGuard& guard)
    : output_(output), globalName_(globalName), events_(events), guard_(guard)
{
    wl_output_add_listener(output, &listener, this);
}

void Output::geometry(void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*, const char*, int32_t)
{}

void Output::mode(void* data, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t)
{
    // An output may list several modes; only the current one counts.
    if (flags & WL_OUTPUT_MODE_CURRENT)
        static_cast<Output*>(data)->modeSize_ = QSize(width, height);
}

void Output::scale(void* data, wl_output*, int32_t factor)
{
    // The scale is used as a factor, so zero or less becomes 1.
    static_cast<Output*>(data)->scale_ = factor > 0 ? factor : 1;
}

void Output::done(void* data, wl_output*)
{
    auto& self = *static_cast<Output*>(data);
    // Set before the call, so the receiver already sees described() true.
    self.described_ = true;
    self.guard_.run([&self] { self.events_.outputDescribed(self); });
}

} // namespace platform::wayland
