#include "platform/picture/photo/HeifMemory.h"

#include "platform/base/Limits.h"

#include <algorithm>
#include <fstream>
#include <new>
#include <optional>
#include <thread>

#include <pthread.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

namespace platform {

std::uint64_t heifDecodeBytes(int width, int height, int lumaBits, int chromaBits, bool alpha)
{
    // libheif says -1 for bits it cannot tell: counted as deep.
    const auto sampleBytes = [](int bits) { return bits > 0 && bits <= 8 ? 1 : 2; };
    const int planes = sampleBytes(lumaBits) * (alpha ? 2 : 1) + 2 * sampleBytes(chromaBits);
    return static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) *
           static_cast<std::uint64_t>(4 + 2 * planes);
}

namespace {

// glibc reserves this much address space for each thread's malloc arena (twice the largest mmap threshold).
constexpr std::uint64_t mallocArenaBytes = std::uint64_t{64} << 20;
// A new thread's stack where glibc does not say.
constexpr std::uint64_t usualStackBytes = std::uint64_t{8} << 20;

std::uint64_t threadStackBytes()
{
    pthread_attr_t attributes;
    if (pthread_getattr_default_np(&attributes) != 0)
        return usualStackBytes;
    std::size_t size = 0;
    const bool known = pthread_attr_getstacksize(&attributes, &size) == 0 && size > 0;
    pthread_attr_destroy(&attributes);
    return known ? size : usualStackBytes;
}

// The process's mapped address space, the first figure of /proc/self/statm, in pages.
std::optional<std::uint64_t> mappedBytes()
{
    std::ifstream statm("/proc/self/statm");
    std::uint64_t pages = 0;
    if (!(statm >> pages))
        return std::nullopt;
    return pages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

} // namespace

void reserveHeifDecode(std::uint64_t bytes)
{
    // With the stack of the HEVC decoder's worker: libde265 (1.0.11) waits for ever on a worker that did not start.
    const auto length = static_cast<std::size_t>(bytes + threadStackBytes());
    // Mapped and given back untouched: it costs no memory, only the check that the address space is there.
    void* mapped = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    munmap(mapped, length);
}

int affordableHeifThreads(std::uint64_t addressLimit, std::uint64_t mapped, std::uint64_t decodeBytes,
                          std::uint64_t threadBytes, int wanted)
{
    if (addressLimit == 0)
        return wanted;
    const std::uint64_t needed = mapped + decodeBytes;
    if (addressLimit <= needed || threadBytes == 0)
        return 0;
    return static_cast<int>(std::min<std::uint64_t>((addressLimit - needed) / threadBytes,
                                                    static_cast<std::uint64_t>(std::max(wanted, 0))));
}

int heifDecodingThreads(std::uint64_t decodeBytes)
{
    const int wanted =
        static_cast<int>(std::min<unsigned>(std::thread::hardware_concurrency(), largestHeifDecodingThreads));
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return wanted;
    const std::optional<std::uint64_t> mapped = mappedBytes();
    if (!mapped || limit.rlim_cur == 0)
        return 0;
    return affordableHeifThreads(limit.rlim_cur, *mapped, decodeBytes, 2 * (threadStackBytes() + mallocArenaBytes),
                                 wanted);
}

} // namespace platform
