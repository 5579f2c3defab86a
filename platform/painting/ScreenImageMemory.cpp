#include "platform/painting/ScreenImageMemory.h"

#include <malloc.h>
#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

namespace platform {

namespace {

constexpr std::size_t hugePage = std::size_t{2} << 20;

// A private anonymous mapping, its pixels starting on a huge-page boundary.
struct HugePageMapping {
    HugePageMapping(void* mappedBase, std::size_t mappedLength) : base(mappedBase), length(mappedLength) {}
    ~HugePageMapping() { munmap(base, length); }
    HugePageMapping(const HugePageMapping&) = delete;
    HugePageMapping& operator=(const HugePageMapping&) = delete;

    void* base;
    std::size_t length;
};

void unmapPixels(void* info) { delete static_cast<HugePageMapping*>(info); }

QImage qtImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        throw std::bad_alloc();
    return image;
}

} // namespace

QImage allocateScreenImage(int width, int height)
{
    if (width <= 0 || height <= 0)
        return qtImage(width, height);
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    const std::size_t bytes = stride * static_cast<std::size_t>(height);
    if (bytes < hugePage)
        return qtImage(width, height);

    // One huge page more than needed, so that the pixels can start on a boundary.
    const std::size_t length = (bytes + hugePage - 1) / hugePage * hugePage + hugePage;
    void* base = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base == MAP_FAILED)
        return qtImage(width, height);
    auto mapping = std::make_unique<HugePageMapping>(base, length);
    const auto start = reinterpret_cast<std::uintptr_t>(base);
    const std::uintptr_t aligned = (start + hugePage - 1) / hugePage * hugePage;
    auto* pixels = reinterpret_cast<uchar*>(aligned);
    // Only a hint: without huge pages the memory is just as good.
    madvise(pixels, length - (aligned - start), MADV_HUGEPAGE);

    QImage image(pixels, width, height, static_cast<qsizetype>(stride), QImage::Format_RGB32, unmapPixels,
                 mapping.get());
    if (image.isNull())
        throw std::bad_alloc(); // the mapping goes with its owner
    mapping.release();          // the image's now: unmapPixels frees it with the pixels
    return image;
}

void keepPictureMemoryOffTheHeap()
{
    // glibc's own starting threshold, fixed: setting it stops the raising.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
}

} // namespace platform
