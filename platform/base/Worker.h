#pragma once

#include <atomic>
#include <memory>
#include <thread>

namespace platform {

// One thread that runs posted jobs in order: the work that may wait on the file system or take long (a listing, a
// picture's decode). Made with the first job and reused, memory too. A job stuck in a hung mount holds up the jobs
// behind it, never the owner.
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
    // Drops the jobs not begun, cancels the running one and joins the thread once it ends. A job the kernel
    // holds (a read on a share that does not answer) never ends: then the thread is left to the process's
    // end, so the program still ends at once.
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
