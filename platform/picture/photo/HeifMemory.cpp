#include "platform/picture/photo/HeifMemory.h"

#include <new>

#include <sys/mman.h>

namespace platform {

std::uint64_t heifDecodeBytes(int width, int height, int lumaBits, int chromaBits, bool alpha)
{
    // libheif says -1 for bits it cannot tell: counted as deep.
    const auto sampleBytes = [](int bits) { return bits > 0 && bits <= 8 ? 1 : 2; };
    const int planes = sampleBytes(lumaBits) * (alpha ? 2 : 1) + 2 * sampleBytes(chromaBits);
    return static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) *
           static_cast<std::uint64_t>(4 + 2 * planes);
}

void reserveHeifDecode(std::uint64_t bytes)
{
    // Mapped and given back untouched: it costs no memory, only the check that the address space is there.
    void* mapped = mmap(nullptr, static_cast<std::size_t>(bytes), PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    munmap(mapped, static_cast<std::size_t>(bytes));
}

} // namespace platform
