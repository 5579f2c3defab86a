// A file's identity tells a file changed since it was opened from one left as it was.
#include "platform/base/FileIdentity.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(FileIdentity, AFileOpenedTellsEveryChangeSinceFromNone)
{
    // Each row makes one change to the file at the given path and says whether the identity must
    // still be equal afterwards.
    const struct {
        const char* change;
        std::function<void(const fs::path& file)> make;
        bool same;
    } cases[] = {
        {"none", [](const fs::path&) {}, true},
        {"read again", [](const fs::path& file) { (void)testing_support::readFile(file); }, true},
        {"replaced by a rename",
         [](const fs::path& file) {
             // The same six bytes as before, so neither size nor content can give the replacement
             // away.
             testing_support::writeFile(file.string() + ".new", "abcdef");
             fs::rename(file.string() + ".new", file);
         },
         false},
        {"rewritten in place, another size", [](const fs::path& file) { testing_support::writeFile(file, "abcdefg"); },
         false},
        {"its time touched by a nanosecond",
         [](const fs::path& file) {
             struct stat status {};
             ASSERT_EQ(::stat(file.c_str(), &status), 0);
             // The access time goes back as it was; only the modification time moves.
             timespec times[2] = {status.st_atim, status.st_mtim};
             // Wraps at a full second, as utimensat refuses a nanosecond part of 1000000000:
             // 999999999 becomes 0, which is still a change.
             times[1].tv_nsec = (times[1].tv_nsec + 1) % 1000000000;
             ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
         },
         false},
        {"deleted", [](const fs::path& file) { fs::remove(file); }, false},
    };
    for (const auto& c : cases) {
        // A new folder for each row, so no change carries over into the next.
        const testing_support::TempFolder folder;
        const fs::path file = folder.write("a.bmp", "abcdef");
        const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(descriptor, 0);
        // Taken from the open file, then compared with the one taken by path: the two ways must
        // agree before the change can prove anything.
        const std::optional<platform::FileIdentity> opened = platform::identityOfDescriptor(descriptor);
        ::close(descriptor);
        ASSERT_TRUE(opened.has_value());
        EXPECT_EQ(opened, platform::identityOfPath(file)) << "before the change: " << c.change;
        c.make(file);
        // A deleted file must simply compare unequal to the identity taken earlier.
        EXPECT_EQ(platform::identityOfPath(file) == opened, c.same) << c.change;
    }
}

} // namespace
