/*
 * Drives writeProfileString at targets that cannot be written and checks that it throws WriteError
 * and leaves the folder as it was. Most cases go through expectRefused, which takes a snapshot of
 * the folder's names and the file's contents before the call and compares them afterwards. Cases
 * that depend on user rights, or on a process-wide size limit and signal setting, make the write
 * inside passesInChild, reduce the outcome to a bool there, and inspect the folder again from the
 * test itself.
 */
#include "platform/base/ProfileFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <pthread.h>
#include <set>
#include <sys/resource.h>

#include "platform/base/Errors.h"
#include "tests/base/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace {

using platform::writeProfileString;
using testing_support::TempFolder;

// Uses the error_code overloads so that a folder which is missing or cannot be listed gives an
// empty set instead of an exception; the missing-folder case depends on that.
std::set<std::string> entriesOf(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        names.insert(it->path().filename().string());
    return names;
}

// Binary mode keeps CR LF pairs as stored, so the before and after comparison is byte for byte.
std::string contentsOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The write must fail with the bare name and change nothing in the folder.
void expectRefused(const std::filesystem::path& file, std::string_view value = "10")
{
    const std::filesystem::path folder = file.parent_path();
    const auto entriesBefore = entriesOf(folder);
    std::error_code error;
    const bool existed = std::filesystem::exists(file, error);
    // False for a directory, a link loop or a missing path. Contents are compared only for a
    // regular file; the other cases rest on the entry names and on whether the path exists.
    const bool isFile = std::filesystem::is_regular_file(file, error);
    const std::string before = isFile ? contentsOf(file) : std::string();
    try {
        writeProfileString(file, "Setup", "Delay", value);
        // Records a failure without leaving the function, so the comparisons below still show what
        // an unexpected write changed.
        ADD_FAILURE() << "the write to " << file << " was not refused";
    } catch (const platform::WriteError& refusal) {
        // The message must carry the file name without its folder: for ro/NEW.INI it is "Unable to
        // write to NEW.INI".
        EXPECT_STREQ(refusal.what(), ("Unable to write to " + file.filename().string()).c_str());
    }
    // Also catches a temporary or lock file that a refused write left behind.
    EXPECT_EQ(entriesOf(folder), entriesBefore);
    EXPECT_EQ(std::filesystem::exists(file, error), existed);
    if (isFile) {
        EXPECT_EQ(contentsOf(file), before);
    }
}

const std::string Settings = "[Setup]\r\nDelay=5\r\n";

TEST(ProfileFileFailure, ReadOnlyFileIsRefusedEvenForRoot)
{
    TempFolder folder;
    const auto file = folder.write("VAZOVOZ.INI", Settings);
    // Root passes the kernel's check of the mode bits, so under root the refusal has to come from
    // the write's own look at them.
    std::filesystem::permissions(file, std::filesystem::perms(0444));
    expectRefused(file);
}

TEST(ProfileFileFailure, ReadOnlyFolderIsRefusedEvenForRoot)
{
    TempFolder folder;
    const auto file = folder.write("ro/VAZOVOZ.INI", Settings);
    // The mode is tightened only after the file has been made inside. Both replacing that file and
    // creating a new one must then fail.
    std::filesystem::permissions(folder.path() / "ro", std::filesystem::perms(0555));
    expectRefused(file);
    expectRefused(folder.path() / "ro" / "NEW.INI");
}

TEST(ProfileFileFailure, MissingFolderIsRefusedAndNotMade)
{
    TempFolder folder;
    expectRefused(folder.path() / "missing" / "VAZOVOZ.INI");
    // Needed besides expectRefused, because entriesOf returns an empty set for a missing folder
    // and for an empty one alike.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "missing"));
}

TEST(ProfileFileFailure, FolderInPlaceOfTheFileIsRefused)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.path() / "VAZOVOZ.INI");
    expectRefused(folder.path() / "VAZOVOZ.INI");
}

TEST(ProfileFileFailure, LinkLoopIsRefused)
{
    TempFolder folder;
    // Both targets are relative to the folder that holds the links, so a.ini leads to b.ini and
    // back without reaching a file.
    std::filesystem::create_symlink("b.ini", folder.path() / "a.ini");
    std::filesystem::create_symlink("a.ini", folder.path() / "b.ini");
    expectRefused(folder.path() / "a.ini");
}

TEST(ProfileFileFailure, ValueThatWouldAddLinesIsRefused)
{
    TempFolder folder;
    const auto file = folder.write("VAZOVOZ.INI", Settings);
    // Written as given, this value would end the Delay line and start a section named Other.
    expectRefused(file, "10\r\n[Other]");
    // The literal is split because "\00" would be read as a single octal escape. The length 3
    // keeps the bytes from the NUL onwards, which a plain C string would lose.
    expectRefused(file, std::string("1\0"
                                    "0",
                                    3));
}

// Permission checks that only bite an ordinary user (root reads anything).
TEST(ProfileFileFailure, UnreadableFileIsRefusedNotOverwritten)
{
    TempFolder folder;
    // Opens the folder to everyone, so that the file's own mode is what stands in the way of the
    // write.
    std::filesystem::permissions(folder.path(), std::filesystem::perms::all);
    const auto file = folder.write("VAZOVOZ.INI", Settings);
    // Writable but not readable: a save that took the failed read for an empty file would replace
    // Settings with the new key alone.
    std::filesystem::permissions(file, std::filesystem::perms(0222));
    const bool passed = testing_support::passesInChild(
        [&] {
            try {
                writeProfileString(file, "Setup", "Delay", "10");
            } catch (const platform::WriteError&) {
                // One entry means that the file is still there and nothing was left beside it.
                return entriesOf(folder.path()).size() == 1;
            }
            return false;
        },
        true);
    EXPECT_TRUE(passed);
    EXPECT_EQ(folder.read("VAZOVOZ.INI"), Settings);
}

TEST(ProfileFileFailure, OtherUsersFileIsRefusedByItsModeBits)
{
    TempFolder folder;
    std::filesystem::permissions(folder.path(), std::filesystem::perms::all);
    const auto file = folder.write("VAZOVOZ.INI", Settings);
    std::filesystem::permissions(file, std::filesystem::perms(0644));
    // The file belongs to whoever runs the test, and 0644 lets its owner write. Only a run as root
    // can have the child act as somebody else.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs a file of another user";
    const bool passed = testing_support::passesInChild(
        [&] {
            try {
                writeProfileString(file, "Setup", "Delay", "10");
            } catch (const platform::WriteError&) {
                return true;
            }
            return false;
        },
        true);
    EXPECT_TRUE(passed);
    EXPECT_EQ(folder.read("VAZOVOZ.INI"), Settings);
}

struct FullDiskCase {
    const char* name;
    bool fileExists;
};

std::ostream& operator<<(std::ostream& out, const FullDiskCase& c) { return out << c.name; }

class ProfileFileFullDiskTest : public testing::TestWithParam<FullDiskCase> {};

// Tells whether SIGXFSZ still waits for delivery or is still masked in this thread. With a null
// set, pthread_sigmask changes nothing and only reports the current mask.
bool fileSizeSignalPendingOrBlocked()
{
    sigset_t pending;
    sigset_t blocked;
    sigpending(&pending);
    pthread_sigmask(SIG_BLOCK, nullptr, &blocked);
    return sigismember(&pending, SIGXFSZ) == 1 || sigismember(&blocked, SIGXFSZ) == 1;
}

// A file-size limit (as a quota sets it) makes every write past it fail as a
// full disk would; the signal it raises must neither end the program nor be
// left waiting for a later moment.
TEST_P(ProfileFileFullDiskTest, FullDiskLeavesTheOldFileAndNoTemporary)
{
    TempFolder folder;
    const auto file = folder.path() / "VAZOVOZ.INI";
    if (GetParam().fileExists)
        folder.write("VAZOVOZ.INI", Settings);
    const auto entriesBefore = entriesOf(folder.path());
    const std::string longValue(4096, 'v');
    const bool passed = testing_support::passesInChild(
        [&] {
            // Soft and hard limit are both 16 bytes, far below the 4096-byte value. The limit
            // holds for the whole process, so it is set in the child and not in the test runner.
            const rlimit limit{16, 16};
            // The default action of SIGXFSZ ends the process. Setting it explicitly keeps an
            // inherited "ignore" from hiding a signal that the write lets through.
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0 || std::signal(SIGXFSZ, SIG_DFL) == SIG_ERR)
                return false;
            try {
                writeProfileString(file, "Setup", "Path", longValue);
            } catch (const platform::WriteError& refusal) {
                return std::string_view(refusal.what()) == "Unable to write to VAZOVOZ.INI" &&
                       !fileSizeSignalPendingOrBlocked();
            }
            return false;
        },
        false);
    EXPECT_TRUE(passed);
    // For NewFile the set before is empty, so even a partly written VAZOVOZ.INI would fail here.
    EXPECT_EQ(entriesOf(folder.path()), entriesBefore);
    if (GetParam().fileExists) {
        EXPECT_EQ(folder.read("VAZOVOZ.INI"), Settings);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ProfileFileFullDiskTest,
                         testing::Values(FullDiskCase{"ExistingFile", true}, FullDiskCase{"NewFile", false}));

} // namespace
