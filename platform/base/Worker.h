#pragma once

#include <atomic>
#include <memory>
#include <thread>

namespace platform {

// One thread beside the caller's that runs jobs one after another, in the
// order they were posted: the work that may wait on the file system or take
// long (a folder's listing, a picture's open and decode). The thread is made
// with the first job and reused for every later one, so its memory is too.
// A job stuck in the file system (a hung mount) holds up the jobs behind it,
// never the owner.
class Worker {
public:
    class Job : public std::enable_shared_from_this<Job> {
    public:
        virtual ~Job() = default;
        virtual void run() = 0;
        // Set once the outcome is not wanted (superseded, or the worker
        // ends); a job that reads a file stops reading then.
        void cancel() { cancelled_ = true; }
        const std::atomic<bool>& cancelled() const { return cancelled_; }

    private:
        std::atomic<bool> cancelled_ = false;
    };

    Worker();
    // Drops the jobs not begun and cancels the running one, then joins the
    // thread once that job ends. A job the kernel holds (a read on a share
    // that does not answer) would never end: the thread is left to the
    // process's end then, so that the program still ends at once.
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Throws std::system_error when the first job finds no thread to be had.
    void post(std::shared_ptr<Job> job);

private:
    struct Queue;
    // Shared with the thread, which keeps it when it is left running.
    std::shared_ptr<Queue> queue_;
    std::thread thread_;
};

} // namespace platform
