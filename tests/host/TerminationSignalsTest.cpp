#include "platform/host/TerminationSignals.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// The GUI thread, held up as a box's loop or a long load holds it.
[[noreturn]] void busyForever()
{
    for (;;)
        std::this_thread::sleep_for(1s);
}

// Each case runs in a child of its own: the signals end that process.
TEST(TerminationSignalsDeathTest, EachSignalEndsTheProcessWithZeroWhileTheMainThreadIsBusy)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        EXPECT_EXIT(
            {
                TerminationSignals::block();
                const TerminationSignals stopSignals;
                ::kill(::getpid(), signal);
                busyForever();
            },
            testing::ExitedWithCode(0), "")
            << sigabbrev_np(signal);
    }
}

TEST(TerminationSignalsDeathTest, ASignalThatCameWhileBlockedEndsTheProcessOnceTheWatcherStarts)
{
    EXPECT_EXIT(
        {
            // Unblocked, the signal would kill the child here instead.
            TerminationSignals::block();
            ::kill(::getpid(), SIGTERM);
            std::this_thread::sleep_for(100ms);
            const TerminationSignals stopSignals;
            busyForever();
        },
        testing::ExitedWithCode(0), "");
}

// A daemon stops its saver and takes its window away at once: the signal can
// come just as the run ends on its own and the object goes.
TEST(TerminationSignalsDeathTest, ASignalThatCameBeforeTheObjectWentEndsTheProcess)
{
    EXPECT_EXIT(
        {
            TerminationSignals::block();
            {
                const TerminationSignals stopSignals;
                ::kill(::getpid(), SIGTERM);
            }
            std::_Exit(7);
        },
        testing::ExitedWithCode(0), "");
}

TEST(TerminationSignalsDeathTest, TheWatcherStopsWithItsObjectAndLeavesLaterSignalsBlocked)
{
    EXPECT_EXIT(
        {
            TerminationSignals::block();
            {
                const TerminationSignals stopSignals;
            }
            ::kill(::getpid(), SIGTERM);
            std::this_thread::sleep_for(100ms);
            std::_Exit(7);
        },
        testing::ExitedWithCode(7), "");
}

} // namespace
