/*
 * Checks that saves from different processes keep each other out while readers go on undisturbed.
 * One test holds a save open in a forked child, steered over two pipes, and starts a second save
 * against it; the other lets several children raise one shared counter. Both finish by counting
 * the folder's entries, as only the INI file may remain. The children leave through _exit, so they
 * never run on into the rest of the test program.
 */
#include "platform/base/ProfileFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/TempFolder.h"

namespace {

using namespace std::chrono_literals;
using platform::readProfileString;
using platform::writeProfileString;

// Another process in the middle of a save: it holds the save open until the
// test closes the pipe it waits on.
class SaveInAnotherProcess {
public:
    // Returns only after the child has opened its save and written Delay=1, so the caller can
    // count on a save being under way.
    explicit SaveInAnotherProcess(const std::filesystem::path& file)
    {
        int started[2];
        if (::pipe(started) != 0 || ::pipe(release_) != 0)
            throw std::runtime_error("pipe failed");
        child_ = ::fork();
        if (child_ < 0)
            throw std::runtime_error("fork failed");
        // Each side closes the pipe ends it does not use. If the child kept release_[1], its own
        // copy would hold the pipe open and its read below would never see the end.
        if (child_ == 0) {
            ::close(started[0]);
            ::close(release_[1]);
            try {
                // Lives until the try block ends, which must come before _exit(0), since _exit
                // runs no destructors.
                platform::ProfileSave save(file);
                save.write("Setup", "Delay", "1");
                const char ready = 1;
                char nothing = 0;
                // The parent sends nothing on this pipe; read gives 0 once the parent has closed
                // its end, and that is the signal to go on.
                if (::write(started[1], &ready, 1) != 1 || ::read(release_[0], &nothing, 1) != 0)
                    ::_exit(2);
                save.write("Setup", "Time", "0");
            } catch (...) {
                ::_exit(1);
            }
            ::_exit(0);
        }
        ::close(started[1]);
        ::close(release_[0]);
        char ready = 0;
        // A child that fails before reporting closes the pipe by exiting, so this read gives 0 and
        // does not wait forever.
        if (::read(started[0], &ready, 1) != 1)
            throw std::runtime_error("the save did not start");
        ::close(started[0]);
    }

    // Covers a test that stops early at a failed assertion: the child is still released and
    // reaped.
    ~SaveInAnotherProcess()
    {
        if (child_ > 0)
            finish();
    }
    // A copy would close the same pipe and wait for the same child a second time.
    SaveInAnotherProcess(const SaveInAnotherProcess&) = delete;
    SaveInAnotherProcess& operator=(const SaveInAnotherProcess&) = delete;

    // Lets the save end; true when it ended well.
    bool finish()
    {
        ::close(release_[1]);
        int status = 0;
        const bool ended = ::waitpid(child_, &status, 0) == child_;
        // Tells the destructor that nothing is left to finish.
        child_ = -1;
        return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    pid_t child_ = -1;
    int release_[2] = {-1, -1};
};

TEST(ProfileSave, AnotherSaveWaitsForItButReadersDoNot)
{
    testing_support::TempFolder folder;
    const auto file = folder.write("VAZOVOZ.INI", "[Setup]\r\nDelay=5\r\nTime=1\r\n");
    SaveInAnotherProcess other(file);

    // The reader sees the save's first key at once, as the file stands.
    EXPECT_EQ(readProfileString(file, "Setup", "Delay", ""), "1");
    // The child writes Time only after its release, so the old value still stands.
    EXPECT_EQ(readProfileString(file, "Setup", "Time", ""), "1");

    // Runs on its own thread, as it has to block while this one releases the child.
    auto write = std::async(std::launch::async, [&] { writeProfileString(file, "Setup", "Delay", "9"); });
    EXPECT_EQ(write.wait_for(300ms), std::future_status::timeout) << "a save ran inside another";
    ASSERT_TRUE(other.finish());
    write.get();
    // Delay=9 shows that the waiting save came last, and Time=0 that it worked from the finished
    // file, not from one read before it waited.
    EXPECT_EQ(folder.read("VAZOVOZ.INI"), "[Setup]\r\nDelay=9\r\nTime=0\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), std::filesystem::directory_iterator()),
              1)
        << "the lock file stayed";
}

// Each save reads the counter and writes it one higher: with saves that keep
// each other out, no increment is lost, however the lock file comes and goes.
TEST(ProfileSave, ManyProcessesCountingTogetherLoseNoIncrement)
{
    testing_support::TempFolder folder;
    const auto file = folder.write("VAZOVOZ.INI", "[Setup]\r\nCounter=0\r\n");
    constexpr int Processes = 4;
    constexpr int SavesEach = 50;
    std::vector<pid_t> children;
    for (int i = 0; i < Processes; ++i) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            try {
                for (int n = 0; n < SavesEach; ++n) {
                    // Opened before the counter is read, so that reading and writing fall under
                    // one save. If the read came first, two processes could both see 7 and both
                    // write 8.
                    platform::ProfileSave save(file);
                    save.write("Setup", "Counter",
                               std::to_string(std::stoi(readProfileString(file, "Setup", "Counter", "")) + 1));
                }
            } catch (...) {
                ::_exit(1);
            }
            ::_exit(0);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // Four processes with 50 saves each must reach exactly 200; each lost increment would lower it
    // by one.
    EXPECT_EQ(readProfileString(file, "Setup", "Counter", ""), std::to_string(Processes * SavesEach));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), std::filesystem::directory_iterator()),
              1);
}

} // namespace
