#pragma once

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

// Hands rows to a thread of its own in blocks, which takes them in order while the caller makes the next ones: a
// large photo scaled beside its decoding rather than after each row. A few blocks are held; the caller waits where
// all are full.
class RowRelay {
public:
    // A row, or nullptr for a transparent one.
    using Take = std::function<void(const std::uint32_t* row)>;

    // Throws std::system_error where no thread is to be had.
    RowRelay(int width, Take take);
    // Stops the thread; rows not yet taken are dropped.
    ~RowRelay();
    RowRelay(const RowRelay&) = delete;
    RowRelay& operator=(const RowRelay&) = delete;

    // Room for the next row, width pixels, to be filled before the next call.
    std::uint32_t* nextRow();
    // The next row, all transparent.
    void nextTransparent();
    // Hands on the rows held and waits until all are taken; rethrows what taking them threw.
    void finish();

private:
    struct Block {
        std::vector<std::uint32_t> pixels;
        std::vector<bool> transparent;
        int rows = 0;
    };

    // The block being filled, the last one handed on first where it is full.
    Block& filling();
    void handOn();
    void takeBlocks();

    int width_;
    int rowsPerBlock_;
    Take take_;
    std::vector<Block> blocks_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t handedOn_ = 0; // blocks, counted from the first
    std::size_t taken_ = 0;
    bool stopping_ = false;
    std::exception_ptr failure_;
    std::thread thread_; // last, so that it starts once the rest is made
};

} // namespace platform
