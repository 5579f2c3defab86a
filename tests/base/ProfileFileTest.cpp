/*
 * Checks reads and saves of single INI values against real files, from defaults and text decoding
 * to file modes and symbolic links. Each test works in its own temporary folder, puts bytes there
 * through folder.write or writeProfileString, then looks at the outcome through readProfileString
 * or as raw bytes through folder.read. The raw view matters where a read would hide a difference,
 * such as a changed line end or a doubled key. The value table drives one parameterized test, and
 * the other tests stand alone.
 */
#include "platform/base/ProfileFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/TempFolder.h"

namespace {

using platform::readProfileString;
using platform::writeProfileString;
using testing_support::TempFolder;

mode_t modeOf(const std::filesystem::path& file)
{
    // Starts zeroed, so that a failed stat yields mode 0 and not stray memory.
    struct stat status {};
    EXPECT_EQ(::stat(file.c_str(), &status), 0);
    // st_mode also holds the file type; the mask leaves the permission bits, so a result can be
    // compared with plain 0640.
    return status.st_mode & 07777;
}

TEST(ProfileFileRead, MissingFileSectionOrKeyGivesTheDefault)
{
    TempFolder folder;
    const auto file = folder.path() / "VAZOVOZ.INI";
    EXPECT_EQ(readProfileString(file, "Setup", "Path", "C:\\WINDOWS"), "C:\\WINDOWS");
    folder.write("VAZOVOZ.INI", "[Setup]\r\nPath=\r\n");
    // The key is there with nothing after the equals sign, which counts as a value: the default is
    // only for what is missing.
    EXPECT_EQ(readProfileString(file, "Setup", "Path", "C:\\WINDOWS"), "");
    EXPECT_EQ(readProfileString(file, "Setup", "Delay", "5"), "5");
    EXPECT_EQ(readProfileString(file, "Other", "Path", "d"), "d");
}

struct StoredValueCase {
    const char* name;
    // The raw bytes after "Path=", in either encoding; expected is always UTF-8.
    std::string stored;
    std::string expected;
};

// gtest prints a failing parameter through this, so a report shows the short name and not 100000
// characters.
std::ostream& operator<<(std::ostream& out, const StoredValueCase& c) { return out << c.name; }

class ProfileFileValueTest : public testing::TestWithParam<StoredValueCase> {};

TEST_P(ProfileFileValueTest, ReadsUtf8OrOldTextAndCutsAt255Characters)
{
    TempFolder folder;
    const auto file = folder.write("x.ini", "[Setup]\r\nPath=" + GetParam().stored + "\r\n");
    EXPECT_EQ(readProfileString(file, "Setup", "Path", "default"), GetParam().expected);
}

std::string repeated(std::string_view piece, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Values, ProfileFileValueTest,
    testing::Values(
        StoredValueCase{"Utf8", "c:\\obr\xc3\xa1zky", "c:\\obr\u00e1zky"},
        StoredValueCase{"CodePage1250", "c:\\obr\xe1zky\\\xe8\xed\xf2", "c:\\obr\u00e1zky\\\u010d\u00ed\u0148"},
        StoredValueCase{"Exactly255", std::string(255, 'a'), std::string(255, 'a')},
        StoredValueCase{"LongPathCut", "c:\\" + std::string(297, 'p'), "c:\\" + std::string(252, 'p')},
        StoredValueCase{"LongUtf8CutByCharacters", repeated("\u010d", 300), repeated("\u010d", 255)},
        StoredValueCase{"LongOldTextCutByCharacters", std::string(300, '\xe8'), repeated("\u010d", 255)},
        StoredValueCase{"HundredThousandCharacters", std::string(100000, 'z'), std::string(255, 'z')},
        StoredValueCase{"CutInsideOnlyPairOfQuotes", "\"" + std::string(300, 'q') + "\"", std::string(255, 'q')}));

TEST(ProfileFileRead, SomethingOtherThanAFileGivesTheDefault)
{
    TempFolder folder;
    // A directory can be opened for reading on Linux but not read, so success of the open alone
    // proves nothing.
    std::filesystem::create_directory(folder.path() / "folder.ini");
    EXPECT_EQ(readProfileString(folder.path() / "folder.ini", "Setup", "Delay", "5"), "5");
    // A pipe by that name must not block the reader.
    ASSERT_EQ(::mkfifo((folder.path() / "pipe.ini").c_str(), 0600), 0);
    EXPECT_EQ(readProfileString(folder.path() / "pipe.ini", "Setup", "Delay", "5"), "5");
}

TEST(ProfileFileWrite, CreatesTheFileWithCrLfLines)
{
    TempFolder folder;
    const auto file = folder.path() / "VAZOVOZ.INI";
    writeProfileString(file, "Setup", "Delay", "10");
    writeProfileString(file, "Setup", "Path", "c:\\obr\u00e1zky");
    EXPECT_EQ(folder.read("VAZOVOZ.INI"), "[Setup]\r\nDelay=10\r\nPath=c:\\obr\xc3\xa1zky\r\n");
}

TEST(ProfileFileWrite, SavingTwiceLeavesOneLinePerKey)
{
    TempFolder folder;
    const auto file = folder.path() / "x.ini";
    // The four saves write 0, 10, 1 and 11 to what is one key whatever its case, so 11 stays,
    // under the spelling of the first save.
    for (int round = 0; round < 2; ++round) {
        writeProfileString(file, "Setup", "Delay", std::to_string(round));
        writeProfileString(file, "setup", "DELAY", std::to_string(round + 10));
    }
    EXPECT_EQ(folder.read("x.ini"), "[Setup]\r\nDelay=11\r\n");
}

TEST(ProfileFileWrite, KeepsUntouchedLinesByteForByte)
{
    TempFolder folder;
    // Mixes all three line ends, a code page byte and bytes of no encoding; decoding and encoding
    // the text again would change them. The last line has no end and gains one, the only change
    // besides the value.
    const std::string before = "; old\n[Setup]\rPath=c:\\obr\xe1zky\r\nDelay=5\n\xff\xfe garbage\n[Other]\nx=1";
    const auto file = folder.write("x.ini", before);
    writeProfileString(file, "Setup", "Delay", "7");
    EXPECT_EQ(folder.read("x.ini"),
              "; old\n[Setup]\rPath=c:\\obr\xe1zky\r\nDelay=7\n\xff\xfe garbage\n[Other]\nx=1\r\n");
}

TEST(ProfileFileWrite, KeepsTheModeOfTheFile)
{
    TempFolder folder;
    const auto file = folder.write("x.ini", "[Setup]\r\n");
    std::filesystem::permissions(file, std::filesystem::perms(0640));
    writeProfileString(file, "Setup", "Delay", "7");
    EXPECT_EQ(modeOf(file), mode_t{0640});
}

TEST(ProfileFileWrite, NewFileTakesTheUsualMode)
{
    TempFolder folder;
    // A new file asks for 0666, and 0666 without the bits of 027 is 0640. The mask belongs to the
    // whole process, so it is put back before anything else is made.
    const mode_t mask = ::umask(027);
    writeProfileString(folder.path() / "x.ini", "Setup", "Delay", "7");
    ::umask(mask);
    EXPECT_EQ(modeOf(folder.path() / "x.ini"), mode_t{0640});
}

TEST(ProfileFileWrite, WritesThroughSymbolicLinks)
{
    TempFolder folder;
    const auto real = folder.write("elsewhere/real.ini", "[Setup]\r\nDelay=1\r\n");
    // Link targets are relative to the folder of the link, not to the working directory. Replacing
    // chain.ini itself would turn the link into a plain file and leave real.ini at Delay=1.
    std::filesystem::create_symlink("elsewhere/real.ini", folder.path() / "link.ini");
    std::filesystem::create_symlink("link.ini", folder.path() / "chain.ini");
    writeProfileString(folder.path() / "chain.ini", "Setup", "Delay", "2");
    EXPECT_TRUE(std::filesystem::is_symlink(folder.path() / "link.ini"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.path() / "chain.ini"));
    EXPECT_EQ(folder.read("elsewhere/real.ini"), "[Setup]\r\nDelay=2\r\n");
    EXPECT_EQ(readProfileString(folder.path() / "chain.ini", "Setup", "Delay", ""), "2");
}

TEST(ProfileFileWrite, DanglingLinkMakesItsTarget)
{
    TempFolder folder;
    // Only the folder is made; the file the link names does not exist until the save.
    std::filesystem::create_directory(folder.path() / "target");
    std::filesystem::create_symlink("target/new.ini", folder.path() / "link.ini");
    writeProfileString(folder.path() / "link.ini", "Setup", "Delay", "3");
    EXPECT_TRUE(std::filesystem::is_symlink(folder.path() / "link.ini"));
    EXPECT_EQ(folder.read("target/new.ini"), "[Setup]\r\nDelay=3\r\n");
}

} // namespace
