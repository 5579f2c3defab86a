#include "platform/base/ProfileFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <random>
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
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(report[0]);
            countUntilKilled(file, report[1]);
        }
        ::close(report[1]);
        // At least one whole write per round, then a kill at a random moment.
        char written = 0;
        ASSERT_EQ(::read(report[0], &written, 1), 1) << "the writer failed in round " << round;
        ::usleep(delay(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(report[0]);

        const std::string counter = readProfileString(file, "Setup", "Counter", "");
        ASSERT_FALSE(counter.empty()) << "round " << round;
        const long now = std::stol(counter);
        ASSERT_GT(now, last) << "round " << round;
        ASSERT_EQ(folder.read("VAZOVOZ.INI"), platform::withProfileValue(initial, "Setup", "Counter", counter))
            << "round " << round;
        last = now;
    }
}

} // namespace
