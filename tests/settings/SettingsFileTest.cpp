#include "settings/SettingsFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/base/DataRoot.h"
#include "platform/base/Errors.h"
#include "settings/LastUpdate.h"
#include "settings/SettingsKeys.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace settings;
using testing_support::TempDataRoot;

// A data root of the test's own, with its Windows directory made.
class SettingsFileTest : public testing::Test {
protected:
    SettingsFileTest() { std::filesystem::create_directories(platform::windowsDirectory()); }

    void store(const std::string& bytes) const { write(std::string(SettingsFileName), bytes); }
    void write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(platform::windowsDirectory() / name, std::ios::binary) << bytes;
    }
    std::string stored() const
    {
        std::ifstream in(platform::windowsDirectory() / std::string(SettingsFileName), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // The settings dialog's save, in its order.
    static void save(SettingsFile& file, platform::TColor colour, int delay, std::string_view path, bool clock,
                     std::string_view lastUpdate)
    {
        file.writeInteger(SectionSetup, KeyBackGround, colour);
        file.writeInteger(SectionSetup, KeyDelay, delay);
        file.writeString(SectionSetup, KeyPath, path);
        file.writeBool(SectionSetup, KeyTime, clock);
        file.writeString(SectionSetup, KeyLastUpdate, lastUpdate);
    }

    TempDataRoot dataRoot_;
    SettingsFile file_{std::string(SettingsFileName)};
};

const std::string ExampleFile =
    "[Setup]\r\nBackGround=16711680\r\nDelay=10\r\nPath=c:\\obrazky\r\nTime=1\r\nLastUpdate=12/19/98, 9:05:07 pm\r\n";

TEST_F(SettingsFileTest, BareNameLivesInTheWindowsDirectoryWhateverTheCurrentFolder)
{
    EXPECT_EQ(file_.location(), platform::windowsDirectory() / "VAZOVOZ.INI");
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dataRoot_.home());
    file_.writeInteger(SectionSetup, KeyDelay, 9);
    std::filesystem::current_path(previous);
    EXPECT_EQ(stored(), "[Setup]\r\nDelay=9\r\n");
    EXPECT_FALSE(std::filesystem::exists(dataRoot_.home() / "VAZOVOZ.INI"));
}

TEST_F(SettingsFileTest, OpeningTouchesNoFile)
{
    const SettingsFile opened{std::string(SettingsFileName)};
    EXPECT_TRUE(std::filesystem::is_empty(platform::windowsDirectory()));
    EXPECT_EQ(opened.readInteger(SectionSetup, KeyDelay, DefaultDelay), DefaultDelay);
    EXPECT_TRUE(std::filesystem::is_empty(platform::windowsDirectory()));
}

TEST_F(SettingsFileTest, OldFileFoundWithoutRegardToCase)
{
    write("vazovoz.ini", "[SETUP]\r\ndelay=12\r\n");
    EXPECT_EQ(file_.readInteger(SectionSetup, KeyDelay, DefaultDelay), 12);
    file_.writeInteger(SectionSetup, KeyDelay, 13);
    EXPECT_FALSE(std::filesystem::exists(platform::windowsDirectory() / "VAZOVOZ.INI"));
    EXPECT_EQ(file_.readInteger(SectionSetup, KeyDelay, DefaultDelay), 13);
    // The exact spelling wins over any other.
    store("[Setup]\r\nDelay=14\r\n");
    EXPECT_EQ(file_.readInteger(SectionSetup, KeyDelay, DefaultDelay), 14);
}

TEST_F(SettingsFileTest, NameWithAFolderIsUsedAsItIs)
{
    const testing_support::TempFolder elsewhere;
    SettingsFile other((elsewhere.path() / "my.ini").string());
    other.writeBool(SectionSetup, KeyTime, false);
    EXPECT_EQ(elsewhere.read("my.ini"), "[Setup]\r\nTime=0\r\n");
    EXPECT_TRUE(std::filesystem::is_empty(platform::windowsDirectory()));
}

TEST_F(SettingsFileTest, MissingFileGivesEveryDefault)
{
    EXPECT_EQ(file_.readInteger(SectionSetup, KeyBackGround, DefaultBackGround), 0);
    EXPECT_EQ(file_.readInteger(SectionSetup, KeyDelay, DefaultDelay), 5);
    EXPECT_EQ(file_.readString(SectionSetup, KeyPath, DefaultPath), "C:\\WINDOWS");
    EXPECT_TRUE(file_.readBool(SectionSetup, KeyTime, DefaultTime));
}

struct IntegerCase {
    const char* line;
    std::int32_t expected;
};

class SettingsIntegerTest : public SettingsFileTest, public testing::WithParamInterface<IntegerCase> {};

TEST_P(SettingsIntegerTest, DelayReadsByTheIntegerRules)
{
    store(std::string("[Setup]\r\n") + GetParam().line + "\r\n");
    EXPECT_EQ(file_.readInteger(SectionSetup, KeyDelay, DefaultDelay), GetParam().expected) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(Lines, SettingsIntegerTest, testing::Values(
    IntegerCase{"Delay=0x0A", 10}, IntegerCase{"Delay=$0A", 10}, IntegerCase{"Delay=10s", 5},
    IntegerCase{"Delay= 7", 7}, IntegerCase{"Delay=\" 7\"", 7}, IntegerCase{"Delay=\"\t7\"", 5},
    IntegerCase{"Delay=", 5}, IntegerCase{"Delay=-$1", -1}, IntegerCase{"Delay=$FFFFFFFF", -1},
    IntegerCase{"Delay=2147483648", 5}, IntegerCase{"Delay=120", 120}, IntegerCase{"Delay=0X7f", 127},
    IntegerCase{"Other=3", 5}));

struct BoolCase {
    const char* line;
    bool whenTrueByDefault;
    bool whenFalseByDefault;
};

class SettingsBoolTest : public SettingsFileTest, public testing::WithParamInterface<BoolCase> {};

TEST_P(SettingsBoolTest, TimeIsAnyNonZeroInteger)
{
    store(std::string("[Setup]\r\n") + GetParam().line + "\r\n");
    EXPECT_EQ(file_.readBool(SectionSetup, KeyTime, true), GetParam().whenTrueByDefault) << GetParam().line;
    EXPECT_EQ(file_.readBool(SectionSetup, KeyTime, false), GetParam().whenFalseByDefault) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(Lines, SettingsBoolTest, testing::Values(
    BoolCase{"Time=1", true, true}, BoolCase{"Time=0", false, false}, BoolCase{"Time=2", true, true},
    BoolCase{"Time=-1", true, true}, BoolCase{"Time=$0", false, false}, BoolCase{"Time=", true, false},
    BoolCase{"Time=yes", true, false}, BoolCase{"Time=true", true, false}));

TEST_F(SettingsFileTest, PathKeepsAnEmptyValueAndIsCutTo255)
{
    store("[Setup]\r\nPath=\r\n");
    EXPECT_EQ(file_.readString(SectionSetup, KeyPath, DefaultPath), "");
    const std::string longPath = "c:\\" + std::string(297, 'x');
    file_.writeString(SectionSetup, KeyPath, longPath);
    EXPECT_EQ(file_.readString(SectionSetup, KeyPath, DefaultPath), longPath.substr(0, 255));
    EXPECT_NE(stored().find(longPath), std::string::npos) << "the value is written whole";
}

TEST_F(SettingsFileTest, TheExampleFileIsWrittenAndReadBack)
{
    save(file_, 16711680, 10, "c:\\obrazky", true, "12/19/98, 9:05:07 pm");
    EXPECT_EQ(stored(), ExampleFile);
    EXPECT_EQ(file_.readInteger(SectionSetup, KeyBackGround, DefaultBackGround), 16711680);
    EXPECT_EQ(file_.readInteger(SectionSetup, KeyDelay, DefaultDelay), 10);
    EXPECT_EQ(file_.readString(SectionSetup, KeyPath, DefaultPath), "c:\\obrazky");
    EXPECT_TRUE(file_.readBool(SectionSetup, KeyTime, false));
    EXPECT_EQ(file_.readString(SectionSetup, KeyLastUpdate, ""), "12/19/98, 9:05:07 pm");
}

TEST_F(SettingsFileTest, SavingAgainRewritesEachLineInPlace)
{
    store(ExampleFile);
    save(file_, 16711680, 10, "c:\\obrazky", true, "12/19/98, 9:05:07 pm");
    EXPECT_EQ(stored(), ExampleFile);
    save(file_, -5, 120, "C:\\WINDOWS", false, "1/2/03, 4:05:06 am");
    EXPECT_EQ(stored(), "[Setup]\r\nBackGround=-5\r\nDelay=120\r\nPath=C:\\WINDOWS\r\nTime=0\r\n"
                        "LastUpdate=1/2/03, 4:05:06 am\r\n");
}

TEST_F(SettingsFileTest, OldCodePageFileReadsAsText)
{
    store("[Setup]\nPath=c:\\obr\xe1zky\\l\xe9to\n");
    EXPECT_EQ(file_.readString(SectionSetup, KeyPath, DefaultPath), "c:\\obr\u00e1zky\\l\u00e9to");
    file_.writeString(SectionSetup, KeyPath, "c:\\obr\u00e1zky");
    EXPECT_EQ(stored(), "[Setup]\nPath=c:\\obr\xc3\xa1zky\n");
}

// As some editors save it: a UTF-8 byte-order mark before the section.
TEST_F(SettingsFileTest, FileWithAByteOrderMarkReadsItsSetupAndASaveKeepsOneSection)
{
    const std::string mark = "\xef\xbb\xbf";
    store(mark + ExampleFile);
    EXPECT_EQ(file_.readInteger(SectionSetup, KeyBackGround, DefaultBackGround), 16711680);
    EXPECT_EQ(file_.readString(SectionSetup, KeyPath, DefaultPath), "c:\\obrazky");
    save(file_, -5, 120, "C:\\WINDOWS", false, "1/2/03, 4:05:06 am");
    EXPECT_EQ(stored(), mark + "[Setup]\r\nBackGround=-5\r\nDelay=120\r\nPath=C:\\WINDOWS\r\nTime=0\r\n"
                               "LastUpdate=1/2/03, 4:05:06 am\r\n");
    EXPECT_EQ(file_.readInteger(SectionSetup, KeyDelay, DefaultDelay), 120);
}

TEST_F(SettingsFileTest, ReadOnlyFileStopsTheSaveWithTheBareName)
{
    store(ExampleFile);
    ::chmod((platform::windowsDirectory() / "VAZOVOZ.INI").c_str(), 0444);
    try {
        file_.writeInteger(SectionSetup, KeyBackGround, 0);
        ADD_FAILURE() << "the write was not refused";
    } catch (const platform::WriteError& refusal) {
        EXPECT_STREQ(refusal.what(), "Unable to write to VAZOVOZ.INI");
    }
    EXPECT_EQ(stored(), ExampleFile);
}

TEST_F(SettingsFileTest, MissingWindowsDirectoryIsAWriteError)
{
    std::filesystem::remove(platform::windowsDirectory());
    EXPECT_THROW(file_.writeBool(SectionSetup, KeyTime, true), platform::WriteError);
    EXPECT_FALSE(std::filesystem::exists(platform::windowsDirectory()));
}

// What one settings dialog saves.
struct SavedValues {
    platform::TColor colour;
    int delay;
    std::string path;
    bool clock;
    std::string lastUpdate;
    bool operator==(const SavedValues&) const = default;
};

std::ostream& operator<<(std::ostream& out, const SavedValues& v)
{
    return out << v.colour << ", " << v.delay << ", " << v.path << ", " << v.clock << ", " << v.lastUpdate;
}

// Two settings dialogs saved at the same moment, in two processes: the file
// must end with one save's five keys, never some of each, and neither save may
// fail for the other.
TEST_F(SettingsFileTest, TwoSavesAtOnceNeverMixTheirKeys)
{
    // A large file makes each key's write slow, so that the two saves overlap.
    store("[Setup]\r\nBackGround=0\r\nDelay=5\r\nPath=C:\\WINDOWS\r\nTime=1\r\nLastUpdate=never\r\n[Padding]\r\n"
          "Fill=" + std::string(5 << 20, 'p') + "\r\n");
    const std::vector<SavedValues> saves{{255, 11, "C:\\A", true, "first"}, {65280, 22, "C:\\B", false, "second"}};
    for (int round = 0; round < 12; ++round) {
        int start[2];
        ASSERT_EQ(::pipe(start), 0);
        std::vector<pid_t> children;
        for (const SavedValues& values : saves) {
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::close(start[1]);
                char nothing = 0;
                // Both go once the parent closes its end.
                if (::read(start[0], &nothing, 1) != 0)
                    ::_exit(2);
                try {
                    SettingsFile own{std::string(SettingsFileName)};
                    const auto session = own.beginSave();
                    save(own, values.colour, values.delay, values.path, values.clock, values.lastUpdate);
                } catch (...) {
                    ::_exit(1);
                }
                ::_exit(0);
            }
            children.push_back(child);
        }
        ::close(start[0]);
        ::close(start[1]);
        for (const pid_t child : children) {
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed in round " << round;
        }

        const SavedValues stored{file_.readInteger(SectionSetup, KeyBackGround, DefaultBackGround),
                                 file_.readInteger(SectionSetup, KeyDelay, DefaultDelay),
                                 file_.readString(SectionSetup, KeyPath, DefaultPath),
                                 file_.readBool(SectionSetup, KeyTime, DefaultTime),
                                 file_.readString(SectionSetup, KeyLastUpdate, "")};
        ASSERT_TRUE(stored == saves[0] || stored == saves[1]) << "round " << round << " left " << stored;
    }
}

TEST(LastUpdate, ShortDateCommaLongTime)
{
    const platform::LocalDateTime moment{1998, 12, 19, 21, 5, 7};
    EXPECT_EQ(lastUpdateText(moment, platform::RegionalSettings{}), "12/19/98, 9:05:07 pm");
    platform::RegionalSettings european;
    european.shortDate = "dd.mm.yyyy";
    european.timeFormat = 1;
    EXPECT_EQ(lastUpdateText(moment, european), "19.12.1998, 21:05:07");
}

} // namespace
