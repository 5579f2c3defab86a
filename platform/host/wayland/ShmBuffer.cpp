/*
 * Keeps one block of anonymous shared memory that the compositor reads as a wl_buffer and the
 * painting code fills through a QImage over the same pages. The constructor either finishes or
 * throws std::bad_alloc; afterwards the release event clears the busy flag that attached() sets,
 * then runs the callback.
 */
#include "platform/host/wayland/ShmBuffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <limits>
#include <new>

namespace platform::wayland {

const wl_buffer_listener ShmBuffer::listener = {&ShmBuffer::release};

ShmBuffer::ShmBuffer(wl_shm* shm, QSize size)
{
    // The compositor takes the pool's size as a 32-bit number.
    if (size.isEmpty() || static_cast<std::size_t>(size.width()) * 4 * static_cast<std::size_t>(size.height()) >
                              static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw std::bad_alloc();
    // Rows are packed without padding: 1920 by 1080 gives a stride of 7680 and 8294400 bytes.
    const int stride = size.width() * 4;
    bytes_ = static_cast<std::size_t>(stride) * static_cast<std::size_t>(size.height());
    const int file = memfd_create("screensa-buffer", MFD_CLOEXEC);
    if (file < 0)
        throw std::bad_alloc();
    if (ftruncate(file, static_cast<off_t>(bytes_)) != 0 ||
        (memory_ = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0)) == MAP_FAILED) {
        memory_ = nullptr;
        // The destructor does not run when the constructor throws, so the descriptor is closed
        // here.
        close(file);
        throw std::bad_alloc();
    }
    wl_shm_pool* pool = wl_shm_create_pool(shm, file, static_cast<int32_t>(bytes_));
    buffer_.reset(wl_shm_pool_create_buffer(pool, 0, size.width(), size.height(), stride, WL_SHM_FORMAT_XRGB8888));
    // The buffer keeps the pool's memory alive and the mapping outlasts its descriptor, so neither
    // handle is needed further.
    wl_shm_pool_destroy(pool);
    close(file);
    wl_buffer_add_listener(buffer_.get(), &listener, this);
    // XRGB8888 is QImage's RGB32 on a little-endian machine.
    image_ = QImage(static_cast<uchar*>(memory_), size.width(), size.height(), stride, QImage::Format_RGB32);
    stale_ = QRect(QPoint(), size);
}

ShmBuffer::~ShmBuffer()
{
    // The image only borrows the mapping, so it goes before munmap.
    image_ = QImage();
    buffer_.reset();
    if (memory_)
        munmap(memory_, bytes_);
}

void ShmBuffer::release(void* data, wl_buffer*)
{
    auto& self = *static_cast<ShmBuffer*>(data);
    // Cleared before the callback, which then finds this buffer free.
    self.busy_ = false;
    if (self.released_)
        self.released_();
}

} // namespace platform::wayland
