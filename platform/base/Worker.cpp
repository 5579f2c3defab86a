#include "platform/base/Worker.h"

#include "platform/base/KernelWait.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace platform {

struct Worker::Queue {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::shared_ptr<Job>> jobs;
    std::shared_ptr<Job> running;
    int threadId = 0;
    bool ownerGone = false;

    void run()
    {
        std::unique_lock lock(mutex);
        threadId = currentThreadId();
        for (;;) {
            changed.wait(lock, [this] { return ownerGone || !jobs.empty(); });
            if (ownerGone)
                return;
            running = std::move(jobs.front());
            jobs.pop_front();
            std::shared_ptr<Job> job = running;
            lock.unlock();
            job->run();
            // Whatever the job holds goes before the next one waits.
            job.reset();
            lock.lock();
            running.reset();
            changed.notify_all();
        }
    }
};

Worker::Worker() : queue_(std::make_shared<Queue>()) {}

Worker::~Worker()
{
    std::deque<std::shared_ptr<Job>> dropped;
    std::unique_lock lock(queue_->mutex);
    queue_->ownerGone = true;
    dropped.swap(queue_->jobs);
    if (queue_->running)
        queue_->running->cancel();
    queue_->changed.notify_all();
    if (!thread_.joinable())
        return;
    // A cancelled job ends at its next read; one asleep in the kernel on two
    // looks in a row is held there (a passing read of a local file is not).
    bool heldBefore = false;
    while (!queue_->changed.wait_for(lock, std::chrono::milliseconds(10), [this] { return !queue_->running; })) {
        const bool held = heldByKernel(queue_->threadId);
        if (held && heldBefore) {
            thread_.detach();
            return;
        }
        heldBefore = held;
    }
    lock.unlock();
    thread_.join();
}

void Worker::post(std::shared_ptr<Job> job)
{
    const std::lock_guard lock(queue_->mutex);
    if (!thread_.joinable())
        thread_ = std::thread([queue = queue_] { queue->run(); });
    queue_->jobs.push_back(std::move(job));
    queue_->changed.notify_all();
}

} // namespace platform
