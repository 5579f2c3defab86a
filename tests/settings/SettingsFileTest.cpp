/*
 * Checks where a settings file is looked for and how integers and booleans pass through it,
 * comparing values read and bytes written. A bare name belongs to the Windows directory that the
 * fixture makes; a name with a folder is taken as it is. The text of the LastUpdate key is tested
 * on its own at the end, without a file.
 */
#include "settings/SettingsFile.h"

#include <gtest/gtest.h>

#include "platform/base/DataRoot.h"
#include "platform/base/Errors.h"
#include "settings/LastUpdate.h"
#include "tests/settings/WindowsDirectoryTest.h"

namespace settings_test {
namespace {

using settings::SettingsFile;

class SettingsFileTest : public WindowsDirectoryTest {
protected:
    SettingsFile file_{"VAZOVOZ.INI"};
};

TEST_F(SettingsFileTest, BareNameLivesInTheWindowsDirectoryWhateverTheCurrentFolder)
{
    EXPECT_EQ(file_.location(), platform::windowsDirectory() / "VAZOVOZ.INI");
    const auto previous = std::filesystem::current_path();
    // The current folder belongs to the whole process, so it is put back below before anything is
    // checked; later tests would otherwise start in a folder that is gone.
    std::filesystem::current_path(dataRoot_.home());
    file_.writeInteger("Setup", "Delay", 9);
    std::filesystem::current_path(previous);
    EXPECT_EQ(stored(), "[Setup]\r\nDelay=9\r\n");
    EXPECT_FALSE(std::filesystem::exists(dataRoot_.home() / "VAZOVOZ.INI"));
}

TEST_F(SettingsFileTest, OldFileFoundWithoutRegardToCase)
{
    write("vazovoz.ini", "[SETUP]\r\ndelay=12\r\n");
    EXPECT_EQ(file_.readInteger("Setup", "Delay", 5), 12);
    // The write must go to the file that was found. A second file in the exact spelling would hide
    // the old one from later reads.
    file_.writeInteger("Setup", "Delay", 13);
    EXPECT_FALSE(std::filesystem::exists(platform::windowsDirectory() / "VAZOVOZ.INI"));
    EXPECT_EQ(file_.readInteger("Setup", "Delay", 5), 13);
    // The exact spelling wins over any other.
    store("[Setup]\r\nDelay=14\r\n");
    // Two files exist now, vazovoz.ini with 13 and VAZOVOZ.INI with 14.
    EXPECT_EQ(file_.readInteger("Setup", "Delay", 5), 14);
}

TEST_F(SettingsFileTest, NameWithAFolderIsUsedAsItIs)
{
    const testing_support::TempFolder elsewhere;
    SettingsFile other((elsewhere.path() / "my.ini").string());
    other.writeBool("Setup", "Time", false);
    EXPECT_EQ(elsewhere.read("my.ini"), "[Setup]\r\nTime=0\r\n");
    EXPECT_TRUE(std::filesystem::is_empty(platform::windowsDirectory()));
}

// Each line is read with both defaults. Equal results mean that the value was understood; true and
// false mean that the default was used, as for "Time=yes".
struct BoolCase {
    const char* line;
    bool whenTrueByDefault;
    bool whenFalseByDefault;
};

class SettingsBoolTest : public SettingsFileTest, public testing::WithParamInterface<BoolCase> {};

TEST_P(SettingsBoolTest, TimeIsAnyNonZeroInteger)
{
    store(std::string("[Setup]\r\n") + GetParam().line + "\r\n");
    EXPECT_EQ(file_.readBool("Setup", "Time", true), GetParam().whenTrueByDefault) << GetParam().line;
    EXPECT_EQ(file_.readBool("Setup", "Time", false), GetParam().whenFalseByDefault) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(Lines, SettingsBoolTest,
                         testing::Values(BoolCase{"Time=1", true, true}, BoolCase{"Time=0", false, false},
                                         BoolCase{"Time=2", true, true}, BoolCase{"Time=-1", true, true},
                                         BoolCase{"Time=$0", false, false}, BoolCase{"Time=", true, false},
                                         BoolCase{"Time=yes", true, false}, BoolCase{"Time=true", true, false}));

TEST_F(SettingsFileTest, MissingWindowsDirectoryIsAWriteError)
{
    // remove() takes away the directory because it is still empty. The failed write must not make
    // it again.
    std::filesystem::remove(platform::windowsDirectory());
    EXPECT_THROW(file_.writeBool("Setup", "Time", true), platform::WriteError);
    EXPECT_FALSE(std::filesystem::exists(platform::windowsDirectory()));
}

TEST(LastUpdate, ShortDateCommaLongTime)
{
    const platform::LocalDateTime moment{1998, 12, 19, 21, 5, 7};
    EXPECT_EQ(settings::lastUpdateText(moment, platform::RegionalSettings{}), "12/19/98, 9:05:07 pm");
    platform::RegionalSettings european;
    european.shortDate = "dd.mm.yyyy";
    // Format 1 counts the hours to 24 and drops the am/pm, so hour 21 stays 21.
    european.timeFormat = 1;
    EXPECT_EQ(settings::lastUpdateText(moment, european), "19.12.1998, 21:05:07");
}

} // namespace
} // namespace settings_test
