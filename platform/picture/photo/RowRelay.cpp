#include "platform/picture/photo/RowRelay.h"

#include "platform/base/Limits.h"

#include <algorithm>

namespace platform {
namespace {

// Enough that the thread rarely waits on the caller, few enough that the rows scaled after the last one is
// decoded take no time to speak of.
constexpr std::size_t blockCount = 4;

} // namespace

RowRelay::RowRelay(int width, Take take)
    : width_(width),
      rowsPerBlock_(std::max(
          1, static_cast<int>(largestRelayedBlockBytes / (sizeof(std::uint32_t) * static_cast<std::size_t>(width))))),
      take_(std::move(take)), blocks_(blockCount)
{
    for (Block& block : blocks_) {
        block.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(rowsPerBlock_));
        block.transparent.resize(static_cast<std::size_t>(rowsPerBlock_));
    }
    thread_ = std::thread([this] { takeBlocks(); });
}

RowRelay::~RowRelay()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

RowRelay::Block& RowRelay::filling()
{
    if (blocks_[handedOn_ % blockCount].rows == rowsPerBlock_)
        handOn();
    return blocks_[handedOn_ % blockCount];
}

// The caller's block goes to the thread; the next one is free once the thread has taken what it held.
void RowRelay::handOn()
{
    std::unique_lock lock(mutex_);
    ++handedOn_;
    changed_.notify_all();
    changed_.wait(lock, [this] { return handedOn_ - taken_ < blockCount; });
}

std::uint32_t* RowRelay::nextRow()
{
    Block& block = filling();
    block.transparent[static_cast<std::size_t>(block.rows)] = false;
    return block.pixels.data() + static_cast<std::ptrdiff_t>(block.rows++) * width_;
}

void RowRelay::nextTransparent()
{
    Block& block = filling();
    block.transparent[static_cast<std::size_t>(block.rows++)] = true;
}

void RowRelay::finish()
{
    std::unique_lock lock(mutex_);
    if (blocks_[handedOn_ % blockCount].rows > 0) {
        ++handedOn_;
        changed_.notify_all();
    }
    changed_.wait(lock, [this] { return taken_ == handedOn_; });
    if (failure_)
        std::rethrow_exception(failure_);
}

void RowRelay::takeBlocks()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || taken_ < handedOn_; });
        if (stopping_)
            return;
        Block& block = blocks_[taken_ % blockCount];
        const bool failed = failure_ != nullptr;
        lock.unlock();
        std::exception_ptr failure;
        // After a failure the rest is passed over, so that the caller never waits on it.
        if (!failed) {
            try {
                for (int r = 0; r < block.rows; ++r)
                    take_(block.transparent[static_cast<std::size_t>(r)]
                              ? nullptr
                              : block.pixels.data() + static_cast<std::ptrdiff_t>(r) * width_);
            } catch (...) {
                failure = std::current_exception();
            }
        }
        block.rows = 0;
        lock.lock();
        if (failure)
            failure_ = failure;
        ++taken_;
        changed_.notify_all();
    }
}

} // namespace platform
