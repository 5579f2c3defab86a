/*
 * Maps a whole image's pixels as private anonymous memory and gives the pages back from the front
 * as rows are passed on.
 */
#include "platform/picture/photo/PassedRows.h"

#include <new>

#include <sys/mman.h>
#include <unistd.h>

namespace platform {

PassedRows::PassedRows(int width, int height)
    : pixels_(nullptr),
      length_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * sizeof(std::uint32_t)), width_(width)
{
    void* mapped = mmap(nullptr, length_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    pixels_ = static_cast<std::uint32_t*>(mapped);
}

PassedRows::~PassedRows() { munmap(pixels_, length_); }

void PassedRows::passedUpTo(int y)
{
    // With 4096-byte pages, a width of 1000 and y = 3, 12000 bytes are passed and end is 8192.
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    // Whole pages only: the one the next row begins in is still being written.
    const std::size_t end =
        static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) * sizeof(std::uint32_t) / page * page;
    if (end <= released_)
        return;
    // released_ stays a multiple of the page size, as madvise needs an aligned start.
    madvise(bytes() + released_, end - released_, MADV_DONTNEED);
    released_ = end;
}

} // namespace platform
