#include "platform/base/ProfileFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <string_view>
#include <poll.h>
#include <sys/inotify.h>
#include <set>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/base/ProfileText.h"
#include "tests/support/TempFolder.h"

namespace {

using platform::readProfileString;
using platform::writeProfileString;

// Counts up in the file until it is killed, telling the parent after each write.
[[noreturn]] void countUntilKilled(const std::filesystem::path& file, int reportFd)
{
    try {
        for (;;) {
            const long next = std::stol(readProfileString(file, "Setup", "Counter", "")) + 1;
            writeProfileString(file, "Setup", "Counter", std::to_string(next));
            const char written = 1;
            if (::write(reportFd, &written, 1) != 1)
                ::_exit(2);
        }
    } catch (...) {
        ::_exit(1);
    }
}

// A child process counting in the file, and the pipe on which it tells each write.
struct CountingChild {
    pid_t pid = -1;
    int report = -1;
};

CountingChild startCounting(const std::filesystem::path& file)
{
    int report[2];
    if (::pipe(report) != 0)
        throw std::runtime_error("pipe failed");
    const pid_t child = ::fork();
    if (child < 0)
        throw std::runtime_error("fork failed");
    if (child == 0) {
        ::close(report[0]);
        countUntilKilled(file, report[1]);
    }
    ::close(report[1]);
    return {child, report[0]};
}

// Kills the child and waits for it; false when it could not be reaped.
bool killAndReap(const CountingChild& child)
{
    ::kill(child.pid, SIGKILL);
    int status = 0;
    const bool reaped = ::waitpid(child.pid, &status, 0) == child.pid;
    ::close(child.report);
    return reaped;
}

TEST(ProfileFileKill, KilledWriterAlwaysLeavesAWholeFile)
{
    testing_support::TempFolder folder;
    const auto file = folder.path() / "VAZOVOZ.INI";
    // Enough bytes that a kill often lands in the middle of writing them.
    writeProfileString(file, "Setup", "Padding", std::string(64 * 1024, 'p'));
    writeProfileString(file, "Setup", "Counter", "0");
    writeProfileString(file, "Setup", "Delay", "5");
    const std::string initial = folder.read("VAZOVOZ.INI");

    std::mt19937 random(20240601);
    std::uniform_int_distribution<useconds_t> delay(0, 2000);
    long last = 0;
    for (int round = 0; round < 300; ++round) {
        const CountingChild child = startCounting(file);
        // At least one whole write per round, then a kill at a random moment.
        char written = 0;
        ASSERT_EQ(::read(child.report, &written, 1), 1) << "the writer failed in round " << round;
        ::usleep(delay(random));
        ASSERT_TRUE(killAndReap(child));

        const std::string counter = readProfileString(file, "Setup", "Counter", "");
        ASSERT_FALSE(counter.empty()) << "round " << round;
        const long now = std::stol(counter);
        ASSERT_GT(now, last) << "round " << round;
        ASSERT_EQ(folder.read("VAZOVOZ.INI"), platform::withProfileValue(initial, "Setup", "Counter", counter))
            << "round " << round;
        last = now;
    }
}

std::set<std::string> entriesOf(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Waits until a file whose name starts with the prefix and does not end in
// ".lock" is made in the watched folder; false when none comes for seconds.
bool waitForTemporaryFile(int watch, std::string_view prefix)
{
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        pollfd ready{watch, POLLIN, 0};
        if (::poll(&ready, 1, 20000) != 1)
            return false;
        const ssize_t got = ::read(watch, buffer, sizeof buffer);
        if (got <= 0)
            return false;
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            const std::string_view name = event->len ? std::string_view(event->name) : std::string_view();
            if (name.starts_with(prefix) && !name.ends_with(".lock"))
                return true;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

// A save killed while it writes leaves its hidden temporary copy, as large as
// the file; the next save must remove it (and the killed save's lock file), so
// that killed saves never pile up.
TEST(ProfileFileKill, NextSaveRemovesWhatKilledSavesLeft)
{
    testing_support::TempFolder folder;
    const auto file = folder.path() / "VAZOVOZ.INI";
    // Large, so that a save's copy takes a while to write.
    writeProfileString(file, "Setup", "Padding", std::string(8 << 20, 'p'));
    writeProfileString(file, "Setup", "Counter", "0");

    std::mt19937 random(20241220);
    std::uniform_int_distribution<useconds_t> delay(0, 3000);
    int killsThatLeftACopy = 0;
    for (int round = 0; round < 20; ++round) {
        const int watch = ::inotify_init1(IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        ASSERT_GE(::inotify_add_watch(watch, folder.path().c_str(), IN_CREATE), 0);
        const CountingChild child = startCounting(file);
        // A kill soon after a save has begun its copy.
        const bool saving = waitForTemporaryFile(watch, ".VAZOVOZ.INI.");
        ::usleep(delay(random));
        ASSERT_TRUE(killAndReap(child));
        ::close(watch);
        ASSERT_TRUE(saving) << "the writer made no copy in round " << round;
        for (const auto& name : entriesOf(folder.path()))
            killsThatLeftACopy += (name != "VAZOVOZ.INI" && !name.ends_with(".lock")) ? 1 : 0;

        writeProfileString(file, "Setup", "Delay", std::to_string(round));
        ASSERT_EQ(entriesOf(folder.path()), std::set<std::string>{"VAZOVOZ.INI"}) << "round " << round;
        ASSERT_EQ(readProfileString(file, "Setup", "Delay", ""), std::to_string(round));
    }
    // Otherwise no kill met a save under way, and the test showed nothing.
    EXPECT_GT(killsThatLeftACopy, 0);
}

} // namespace
