#pragma once

#include "platform/host/wayland/WaylandObject.h"

#include <QImage>
#include <QRegion>
#include <QSize>

#include <wayland-client.h>

#include <functional>

namespace platform::wayland {

// A picture in shared memory that the compositor shows: 32-bit pixels
// without alpha, drawn through a QImage over the same memory.
class ShmBuffer {
public:
    ShmBuffer(wl_shm* shm, QSize size);
    ~ShmBuffer();
    ShmBuffer(const ShmBuffer&) = delete;
    ShmBuffer& operator=(const ShmBuffer&) = delete;

    QSize size() const { return image_.size(); }
    QImage& image() { return image_; }
    wl_buffer* handle() const { return buffer_.get(); }
    // The compositor reads it from attach until it releases it.
    bool busy() const { return busy_; }
    void attached() { busy_ = true; }
    // Told each time the compositor lets go of it.
    void setReleased(std::function<void()> released) { released_ = std::move(released); }
    // What has changed on the screen since this buffer was last drawn: all of it while it is new.
    QRegion& stale() { return stale_; }

private:
    static void release(void* data, wl_buffer*);
    static const wl_buffer_listener listener;

    void* memory_ = nullptr;
    std::size_t bytes_ = 0;
    Object<wl_buffer> buffer_;
    QImage image_;
    bool busy_ = false;
    QRegion stale_;
    std::function<void()> released_;
};

} // namespace platform::wayland
