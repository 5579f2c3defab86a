/*
 * Checks how the data root is made at a first start: the drive table of links, drive C: with its
 * WINDOWS folder, and the sample pictures in it. Each test sets up its own temporary data root
 * before calling the platform functions, then looks at the links and files left on the disk. The
 * table decides whether there is anything to do: if one is there, the call returns false and
 * changes nothing. Files already in the WINDOWS folder win over samples of the same name.
 */
#include "platform/files/DataRootSetup.h"

#include "platform/base/DataRoot.h"
#include "platform/base/Errors.h"
#include "platform/files/DosFileSystem.h"
#include "tests/base/ChildProcess.h"
#include "tests/files/DriveFixture.h"
#include "tests/support/TempFolder.h"

#include <sys/resource.h>

#include <cstdlib>

#include <gtest/gtest.h>

namespace files_test {
namespace {

namespace fs = std::filesystem;

// The second sample holds a zero byte, so its length is given: 2 + 1 + 5 = 8. Without it the
// string would end after "BM", and a copy that stops at a zero byte would go unnoticed.
const std::vector<platform::SampleFile> samples{{"Pruhy.bmp", "BM-stripes"},
                                                {"Kruhy.bmp", std::string("BM\0rings", 8)}};

TEST(DataRootSetupTest, FirstStartMakesTheTableAndTheWindowsDirectory)
{
    testing_support::TempDataRoot data;
    ASSERT_TRUE(platform::createDataRootIfMissing(samples));

    const fs::path table = data.root() / "dosdevices";
    // The link is relative and resolves from the table's own folder, so it leads to the drive_c
    // beside dosdevices.
    EXPECT_EQ(fs::read_symlink(table / "c:"), "../drive_c");
    EXPECT_EQ(fs::read_symlink(table / "z:"), "/");
    // Drive H: is checked only where HOME is an absolute path; otherwise the test expects nothing
    // of it.
    if (const char* home = std::getenv("HOME"); home && *home == '/') {
        EXPECT_EQ(fs::read_symlink(table / "h:"), fs::path(home));
    }
    EXPECT_TRUE(fs::is_directory(data.root() / "drive_c" / "WINDOWS"));
    EXPECT_EQ(data.home() / "screensa" / "drive_c" / "WINDOWS", platform::windowsDirectory());
    for (const auto& sample : samples)
        EXPECT_EQ(readFile(platform::windowsDirectory() / sample.name), sample.bytes);
    // Only the table and drive C: no half-made leftovers.
    std::vector<std::string> entries;
    for (const auto& entry : fs::directory_iterator(data.root()))
        entries.push_back(entry.path().filename().string());
    // A directory iterator gives its entries in no fixed order, so they are sorted before the
    // comparison.
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"dosdevices", "drive_c"}));

    // The default picture folder shows the samples.
    const platform::DosFileSystem dos(platform::DriveTable::ofDataRoot());
    EXPECT_TRUE(fs::equivalent(dos.resolveFolder("C:\\WINDOWS").host, platform::windowsDirectory()));
}

TEST(DataRootSetupTest, AnExistingTableIsLeftAlone)
{
    testing_support::TempDataRoot data;
    const fs::path table = data.root() / "dosdevices";
    fs::create_directories(table);
    fs::create_directory_symlink("/srv/pictures", table / "p:");
    EXPECT_FALSE(platform::createDataRootIfMissing(samples));
    // One entry means that no c:, z: or h: was added to the user's own table.
    std::vector<fs::path> entries{fs::directory_iterator(table), fs::directory_iterator()};
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(fs::read_symlink(table / "p:"), "/srv/pictures");
    EXPECT_FALSE(fs::exists(data.root() / "drive_c"));

    // Even an empty table, or a dangling link in its place, stays as it is.
    fs::remove_all(table);
    // The link's target does not exist, so a check that follows links would call the table
    // missing. read_symlink below looks at the link itself.
    fs::create_directory_symlink("elsewhere", table);
    EXPECT_FALSE(platform::createDataRootIfMissing(samples));
    EXPECT_EQ(fs::read_symlink(table), "elsewhere");
}

TEST(DataRootSetupTest, PicturesAlreadyInTheWindowsDirectoryAreKept)
{
    testing_support::TempDataRoot data;
    // The folder exists but the table does not, so this still counts as a first start and the call
    // returns true.
    fs::create_directories(platform::windowsDirectory());
    writeFile(platform::windowsDirectory() / "Pruhy.bmp", "mine");
    writeFile(platform::windowsDirectory() / "VAZOVOZ.INI", "[Setup]\n");
    ASSERT_TRUE(platform::createDataRootIfMissing(samples));
    EXPECT_EQ(readFile(platform::windowsDirectory() / "Pruhy.bmp"), "mine");
    EXPECT_EQ(readFile(platform::windowsDirectory() / "VAZOVOZ.INI"), "[Setup]\n");
    // The sample that was not there yet is still added beside the kept files.
    EXPECT_EQ(readFile(platform::windowsDirectory() / "Kruhy.bmp"), samples[1].bytes);
}

TEST(DataRootSetupTest, SampleNamesThatLeaveTheFolderAreNotWritten)
{
    testing_support::TempDataRoot data;
    // Such names are passed over without an error: the call still returns true, and the folder
    // ends up empty.
    ASSERT_TRUE(platform::createDataRootIfMissing({{"../escape.bmp", "x"}, {"", "x"}, {"..", "x"}}));
    EXPECT_FALSE(fs::exists(data.root() / "drive_c" / "escape.bmp"));
    std::vector<fs::path> entries{fs::directory_iterator(platform::windowsDirectory()), fs::directory_iterator()};
    EXPECT_TRUE(entries.empty());
}

// A file-size limit (as a quota sets it) refuses the large sample: the start
// must go on with the others and the drives, and report the refusal after.
TEST(DataRootSetupTest, ASampleTheDiskRefusesStopsNeitherTheOthersNorTheTable)
{
    testing_support::TempDataRoot data;
    // Against the limit of 16 KiB, the samples of 64 and 128 KiB are refused and the 8 bytes of
    // the small one fit. It stands between them, so it is written only if the copying goes on
    // after a refusal.
    const std::vector<platform::SampleFile> mixed{{"Large.bmp", std::string(64 << 10, 'L')},
                                                  {"Small.bmp", "BM-small"},
                                                  {"Larger.bmp", std::string(128 << 10, 'M')}};
    // The limit holds for the whole process, so it is set in a child; here it would also bind the
    // tests that follow.
    const bool passed = testing_support::passesInChild(
        [&] {
            const rlimit limit{16 << 10, RLIM_INFINITY};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                return false;
            try {
                platform::createDataRootIfMissing(mixed);
            } catch (const platform::InOutError& refusal) {
                // Passes only if the call throws with this code; a plain return falls through to
                // false.
                return refusal.code() == 101;
            }
            return false;
        },
        false);
    EXPECT_TRUE(passed) << "the refusal was not reported as a disk write error";

    // The child worked on the same folder, so its results are read here, free of the limit.
    EXPECT_EQ(fs::read_symlink(data.root() / "dosdevices" / "c:"), "../drive_c");
    std::vector<std::string> entries;
    for (const auto& entry : fs::directory_iterator(platform::windowsDirectory()))
        entries.push_back(entry.path().filename().string());
    EXPECT_EQ(entries, std::vector<std::string>{"Small.bmp"}) << "a refused sample left a file";
    EXPECT_EQ(readFile(platform::windowsDirectory() / "Small.bmp"), "BM-small");
}

TEST(DataRootSetupTest, SamplesStillMissingAreNotCopiedIntoAWindowsDirectoryTheUserRemoved)
{
    testing_support::TempDataRoot data;
    ASSERT_TRUE(platform::createDataRootIfMissing(samples));
    // Marks samples as still to be copied, after a start that in fact copied them all. The call
    // must then neither throw nor bring the removed folder back, and samplesMissing() must be
    // false afterwards.
    writeFile(data.root() / "samples-missing", "");
    fs::remove_all(platform::windowsDirectory());
    EXPECT_NO_THROW(platform::copyMissingSamples(samples));
    EXPECT_FALSE(fs::exists(platform::windowsDirectory()));
    EXPECT_FALSE(platform::samplesMissing());
}

TEST(DataRootSetupTest, ARefusedDataRootRaisesAnInOutError)
{
    testing_support::TempDataRoot data;
    // A file where the data root's folder should be: refused even for root.
    writeFile(data.root(), "not a folder");
    // Unlike a refused sample, which is reported after the table is made, this stops the start
    // before there is any folder to put a table in.
    EXPECT_THROW(platform::createDataRootIfMissing(samples), platform::InOutError);
}

} // namespace
} // namespace files_test
