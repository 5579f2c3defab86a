#include "platform/base/Worker.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

struct FunctionJob : platform::Worker::Job {
    explicit FunctionJob(std::function<void(const Job&)> work) : body(std::move(work)) {}
    void run() override { body(*this); }
    std::function<void(const Job&)> body;
};

std::shared_ptr<FunctionJob> job(std::function<void(const platform::Worker::Job&)> body)
{
    return std::make_shared<FunctionJob>(std::move(body));
}

// Set as the thread that touched it ends: a thread joined has set it by the
// time the join returns, one left running has not.
struct ExitMark {
    std::shared_ptr<std::atomic<bool>> ended = std::make_shared<std::atomic<bool>>(false);
    ~ExitMark() { *ended = true; }
};
thread_local ExitMark exitMark;

bool waitFor(const std::atomic<bool>& flag)
{
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!flag && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    return flag;
}

TEST(Worker, RunsJobsOneAfterAnotherInTheOrderPosted)
{
    platform::Worker worker;
    std::vector<int> order;
    std::promise<void> done;
    for (int i = 0; i < 5; ++i)
        worker.post(job([&order, i](const auto&) { order.push_back(i); }));
    worker.post(job([&done](const auto&) { done.set_value(); }));
    ASSERT_EQ(done.get_future().wait_for(60s), std::future_status::ready);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(Worker, AnIdleThreadIsJoinedAtTheEnd)
{
    std::shared_ptr<std::atomic<bool>> threadEnded;
    {
        platform::Worker worker;
        std::promise<void> ran;
        worker.post(job([&](const auto&) {
            threadEnded = exitMark.ended;
            ran.set_value();
        }));
        ASSERT_EQ(ran.get_future().wait_for(60s), std::future_status::ready);
    }
    EXPECT_TRUE(*threadEnded);
}

TEST(Worker, TheRunningJobIsCancelledAndJoinedAndTheOnesBehindItDropped)
{
    auto sawCancel = std::make_shared<std::atomic<bool>>(false);
    auto droppedRan = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<bool>> threadEnded;
    {
        platform::Worker worker;
        std::atomic<bool> started = false;
        worker.post(job([&, sawCancel](const platform::Worker::Job& self) {
            threadEnded = exitMark.ended;
            started = true;
            // Computing, as a decode does between its reads.
            while (!self.cancelled())
                std::this_thread::yield();
            *sawCancel = true;
            // Winding down takes a while, on the processor: the end must wait for it.
            const auto windDown = std::chrono::steady_clock::now() + 50ms;
            while (std::chrono::steady_clock::now() < windDown)
                std::this_thread::yield();
        }));
        worker.post(job([droppedRan](const auto&) { *droppedRan = true; }));
        ASSERT_TRUE(waitFor(started));
    }
    EXPECT_TRUE(*sawCancel);
    EXPECT_TRUE(*threadEnded);
    EXPECT_FALSE(*droppedRan);
}

TEST(Worker, AJobTheKernelHoldsDoesNotHoldUpTheEnd)
{
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    auto threadEnded = std::make_shared<std::shared_ptr<std::atomic<bool>>>();
    std::atomic<bool> reading = false;
    {
        platform::Worker worker;
        worker.post(job([&reading, threadEnded, readEnd = pipeEnds[0]](const auto&) {
            *threadEnded = exitMark.ended;
            reading = true;
            // Nobody writes yet: the read sleeps in the kernel, as an open on a hung share does.
            char byte;
            EXPECT_EQ(read(readEnd, &byte, 1), 1);
        }));
        ASSERT_TRUE(waitFor(reading));
    }
    // The owner has ended while the job is still held; let it go and see its thread end.
    const std::shared_ptr<std::atomic<bool>> ended = *threadEnded;
    ASSERT_EQ(write(pipeEnds[1], "x", 1), 1);
    EXPECT_TRUE(waitFor(*ended));
    close(pipeEnds[0]);
    close(pipeEnds[1]);
}

} // namespace
