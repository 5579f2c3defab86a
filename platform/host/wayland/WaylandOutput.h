#pragma once

#include "platform/host/wayland/ConnectionEvents.h"
#include "platform/host/wayland/WaylandObject.h"

#include <QSize>

#include <wayland-client.h>

#include <cstdint>

namespace platform::wayland {

// One monitor as the compositor announces it: its scale and when its description is complete.
class Output {
public:
    // events: told at each complete description (at first and after each change).
    Output(wl_output* output, std::uint32_t globalName, ConnectionEvents& events, CallbackGuard& guard);
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    wl_output* handle() const { return output_.get(); }
    std::uint32_t globalName() const { return globalName_; }
    int scale() const { return scale_; }
    // The current mode in the output's own pixels (before any rotation).
    QSize modeSize() const { return modeSize_; }
    bool described() const { return described_; }

private:
    static void geometry(void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*, const char*,
                         int32_t);
    static void mode(void* data, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t);
    static void done(void* data, wl_output*);
    static void scale(void* data, wl_output*, int32_t factor);
    static const wl_output_listener listener;

    Object<wl_output> output_;
    std::uint32_t globalName_;
    ConnectionEvents& events_;
    CallbackGuard& guard_;
    int scale_ = 1;
    QSize modeSize_;
    bool described_ = false;
};

} // namespace platform::wayland
