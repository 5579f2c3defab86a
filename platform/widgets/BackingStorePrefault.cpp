#include "platform/widgets/BackingStorePrefault.h"

#include <QBackingStore>
#include <QImage>
#include <QWidget>

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

namespace platform {

namespace {

constexpr std::uintptr_t chunk = std::uintptr_t{256} << 10;

// MADV_POPULATE_WRITE faults the pages in as if written, and leaves what they
// hold as it is (kernels before 5.14 refuse it, and nothing is done).
void populateBackwards(std::uintptr_t start, std::uintptr_t end)
{
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    start = start / page * page;
    end = (end + page - 1) / page * page;
    while (end > start) {
        const std::uintptr_t from = end - start > chunk ? end - chunk : start;
        if (madvise(reinterpret_cast<void*>(from), end - from, MADV_POPULATE_WRITE) != 0)
            return;
        end = from;
    }
}

} // namespace

BackingStorePrefault::~BackingStorePrefault() { finish(); }

void BackingStorePrefault::start(QWidget& window)
{
    finish();
    // A window drawn elsewhere (into surfaces of the saver's own on Wayland) has no store of the display's to fill
    // in; asking for its device there would make one that is not backed.
    if (window.testAttribute(Qt::WA_DontShowOnScreen))
        return;
    QBackingStore* store = window.backingStore();
    if (!store)
        return;
    // Made now at the window's size, rather than at the first paint, which then finds it made.
    store->resize(window.size());
    auto* image = dynamic_cast<QImage*>(store->paintDevice());
    if (!image || image->isNull())
        return;
    const auto start = reinterpret_cast<std::uintptr_t>(image->constBits());
    const auto end = start + static_cast<std::uintptr_t>(image->sizeInBytes());
    filling_ = std::thread(populateBackwards, start, end);
}

void BackingStorePrefault::finish()
{
    if (filling_.joinable())
        filling_.join();
}

} // namespace platform
