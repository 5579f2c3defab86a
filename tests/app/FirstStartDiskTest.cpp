#include "app/StartUp.h"
#include "app/samples/SamplePictures.h"
#include "platform/base/DataRoot.h"
#include "platform/base/Errors.h"
#include "tests/base/ChildProcess.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t pageSize = 4096;

std::size_t inPages(std::size_t bytes) { return (bytes + pageSize - 1) / pageSize; }

bool writeProcFile(const char* path, const std::string& text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    const bool written = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (fd >= 0)
        ::close(fd);
    return written;
}

// A tmpfs of the size over the folder that this process alone sees: a mount
// namespace of its own, inside a user namespace of its own where the user may
// not mount. For a child process, which takes the namespace with it.
bool mountSmallDisk(const fs::path& folder, std::size_t bytes)
{
    const uid_t user = ::geteuid();
    const gid_t group = ::getegid();
    if (::unshare(CLONE_NEWNS) != 0) {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 || !writeProcFile("/proc/self/setgroups", "deny") ||
            !writeProcFile("/proc/self/uid_map", "0 " + std::to_string(user) + " 1") ||
            !writeProcFile("/proc/self/gid_map", "0 " + std::to_string(group) + " 1"))
            return false;
    }
    // Nothing mounted here reaches the machine's own namespace.
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount("tmpfs", folder.c_str(), "tmpfs", 0, ("size=" + std::to_string(bytes)).c_str()) == 0;
}

bool resizeSmallDisk(const fs::path& folder, std::size_t bytes)
{
    return ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT, ("size=" + std::to_string(bytes)).c_str()) == 0;
}

// In the child: a failed check says why and ends it with 1.
void check(bool holds, const std::string& what)
{
    if (holds)
        return;
    std::cerr << what << '\n';
    std::_Exit(1);
}

// The real samples on a disk that has room for all of them but half of the
// largest: the disk runs out part-way through that one, wherever it comes.
TEST(FirstStartOnAFullDiskDeathTest, IsReportedLeavesNoPartOfAPictureAndTheNextStartCopiesWhatIsMissing)
{
    testing_support::TempDataRoot data;
    if (!testing_support::passesInChild([&] { return mountSmallDisk(data.home(), 1 << 20); }, false))
        GTEST_SKIP() << "no mount namespace of this test's own here";
    const auto samples = app::samplePictures();
    ASSERT_GE(samples.size(), 3u);
    const auto largest = std::max_element(samples.begin(), samples.end(),
                                          [](const auto& l, const auto& r) { return l.bytes.size() < r.bytes.size(); });
    std::size_t pages = inPages(largest->bytes.size()) / 2;
    for (const auto& sample : samples)
        pages += &sample == &*largest ? 0 : inPages(sample.bytes.size());
    const auto& changed = samples.front().name == largest->name ? samples.back() : samples.front();

    EXPECT_EXIT(
        {
            check(mountSmallDisk(data.home(), pages * pageSize), "no small disk");
            std::optional<int> refusal;
            try {
                prepareDataRoot();
            } catch (const platform::InOutError& error) {
                refusal = error.code();
            }
            check(refusal == 101, "the full disk was not reported as a disk write error");
            check(fs::is_symlink(platform::driveTableFolder() / "c:"), "no drives");
            const fs::path windows = platform::windowsDirectory();
            for (const auto& entry : fs::directory_iterator(windows)) {
                const std::string name = entry.path().filename().string();
                const auto sample =
                    std::find_if(samples.begin(), samples.end(), [&](const auto& s) { return s.name == name; });
                check(sample != samples.end() && testing_support::readFile(entry.path()) == sample->bytes,
                      name + " is left, not a whole sample");
            }
            check(!fs::exists(windows / largest->name), largest->name + " fitted: the disk was not full");

            // Room again; meanwhile the user changed a sample and put a picture there.
            check(resizeSmallDisk(data.home(), 16 << 20), "the disk did not grow");
            testing_support::writeFile(windows / changed.name, "mine");
            testing_support::writeFile(windows / "Mine.bmp", "own");
            prepareDataRoot();
            for (const auto& sample : samples) {
                const std::string bytes = testing_support::readFile(windows / sample.name);
                check(bytes == (&sample == &changed ? "mine" : sample.bytes),
                      sample.name + (bytes.empty() ? " is still missing" : " is not as it should be"));
            }
            check(testing_support::readFile(windows / "Mine.bmp") == "own", "the user's picture was changed");

            // The set is whole: a sample the user removes now stays removed.
            fs::remove(windows / largest->name);
            prepareDataRoot();
            check(!fs::exists(windows / largest->name), "a removed sample came back");
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
