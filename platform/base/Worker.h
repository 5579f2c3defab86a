#pragma once

#include <functional>
#include <memory>

namespace platform {

// One thread beside the caller's that runs jobs one after another, in the
// order they were posted: the work that may wait on the file system or take
// long (a folder's listing, a picture's open and decode). The thread is made
// with the first job and reused for every later one, so its memory is too.
// A job stuck in the file system (a hung mount) holds up the jobs behind it,
// never the owner: the destructor drops the jobs not begun and does not wait
// for the running one. A job must own what it uses.
class Worker {
public:
    Worker();
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Throws std::system_error when the first job finds no thread to be had.
    void post(std::function<void()> job);

private:
    struct Queue;
    std::shared_ptr<Queue> queue_;
};

} // namespace platform
