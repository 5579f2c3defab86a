#include "platform/base/Worker.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace platform {

// What the owner and the thread share; the thread keeps it while it runs.
struct Worker::Queue {
    std::mutex mutex;
    std::condition_variable posted;
    std::deque<std::function<void()>> jobs;
    bool threadStarted = false;
    bool ownerGone = false;

    void run()
    {
        std::unique_lock lock(mutex);
        for (;;) {
            posted.wait(lock, [this] { return ownerGone || !jobs.empty(); });
            if (ownerGone)
                return;
            std::function<void()> job = std::move(jobs.front());
            jobs.pop_front();
            lock.unlock();
            job();
            // Whatever the job holds goes before the next one waits.
            job = nullptr;
            lock.lock();
        }
    }
};

Worker::Worker() : queue_(std::make_shared<Queue>()) {}

Worker::~Worker()
{
    std::deque<std::function<void()>> dropped;
    {
        const std::lock_guard lock(queue_->mutex);
        queue_->ownerGone = true;
        dropped.swap(queue_->jobs);
    }
    queue_->posted.notify_all();
}

void Worker::post(std::function<void()> job)
{
    const std::lock_guard lock(queue_->mutex);
    if (!queue_->threadStarted) {
        std::thread([queue = queue_] { queue->run(); }).detach();
        queue_->threadStarted = true;
    }
    queue_->jobs.push_back(std::move(job));
    queue_->posted.notify_one();
}

} // namespace platform
