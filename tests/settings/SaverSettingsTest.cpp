/*
 * Checks how SaverSettings reads and writes VAZOVOZ.INI in the test's Windows folder: store puts
 * raw text there, the read methods interpret it, and stored() is compared with the exact bytes a
 * save leaves. Reads go to the file as it is at that moment, so settings_ can exist before the
 * file does and sees every later change. The parameterized suites try one line of the file per
 * case, and the last test lets two processes save at once.
 */
#include "settings/SaverSettings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/base/DataRoot.h"
#include "platform/base/Errors.h"
#include "tests/settings/WindowsDirectoryTest.h"

namespace settings_test {
namespace {

using settings::SaverSettings;

// A moment whose "LastUpdate" text under the default regional settings is the test's own.
struct SavedMoment {
    platform::LocalDateTime moment;
    std::string text;
};

// The two moments cover both halves of the day: hour 21 becomes 9 pm and hour 4 stays 4 am. Month,
// day and hour carry no leading zero, while minutes and seconds have two digits.
const SavedMoment December1998{{1998, 12, 19, 21, 5, 7}, "12/19/98, 9:05:07 pm"};
const SavedMoment January2003{{2003, 1, 2, 4, 5, 6}, "1/2/03, 4:05:06 am"};

class SaverSettingsTest : public WindowsDirectoryTest {
protected:
    // The settings dialog's save, in its order.
    static void save(SaverSettings& settings, std::int32_t colour, int delay, std::string_view path, bool clock,
                     const platform::LocalDateTime& moment)
    {
        // In a new file the lines stand in the order of these calls, and the comparison with
        // ExampleFile depends on it.
        settings.writeColour(colour);
        settings.writeDelay(delay);
        settings.writePath(path);
        settings.writeClock(clock);
        // Default regional settings are passed in so that the text does not depend on the machine
        // the test runs on.
        settings.writeLastUpdate(moment, platform::RegionalSettings{});
    }
    std::string lastUpdate() const
    {
        // Read from the file directly, past SaverSettings; a missing key gives an empty string,
        // which equals neither saved moment.
        return settings::SettingsFile("VAZOVOZ.INI").readString("Setup", "LastUpdate", "");
    }

    SaverSettings settings_;
};

const std::string ExampleFile =
    "[Setup]\r\nBackGround=16711680\r\nDelay=10\r\nPath=c:\\obrazky\r\nTime=1\r\nLastUpdate=12/19/98, 9:05:07 pm\r\n";

TEST_F(SaverSettingsTest, OpeningTouchesNoFile)
{
    const SaverSettings opened;
    EXPECT_TRUE(std::filesystem::is_empty(platform::windowsDirectory()));
    // This is the default, read while no file exists. The check after it shows that reading does
    // not create the file either.
    EXPECT_EQ(opened.readDelay(), 5);
    EXPECT_TRUE(std::filesystem::is_empty(platform::windowsDirectory()));
}

TEST_F(SaverSettingsTest, MissingFileGivesEveryDefault)
{
    EXPECT_EQ(settings_.readColour(), 0);
    EXPECT_EQ(settings_.readDelay(), 5);
    EXPECT_EQ(settings_.readPath(), "C:\\WINDOWS");
    EXPECT_TRUE(settings_.readClock());
}

struct IntegerCase {
    const char* line;
    std::int32_t expected;
};

class SettingsIntegerTest : public SaverSettingsTest, public testing::WithParamInterface<IntegerCase> {};

TEST_P(SettingsIntegerTest, DelayReadsByTheIntegerRules)
{
    store(std::string("[Setup]\r\n") + GetParam().line + "\r\n");
    // readDelay applies no range of its own: 127 and -1 come back as they stand. The window's show
    // handler is what refuses values such as 121 and -1.
    EXPECT_EQ(settings_.readDelay(), GetParam().expected) << GetParam().line;
}

// Hexadecimal is accepted after 0x or $, with a sign in front of the $. $FFFFFFFF fills all 32
// bits and reads as -1, while the decimal 2147483648 is one too large and gives the default 5. So
// do a trailing letter, an empty value and a leading tab inside quotes, although a leading space
// there is skipped.
INSTANTIATE_TEST_SUITE_P(Lines, SettingsIntegerTest,
                         testing::Values(IntegerCase{"Delay=0x0A", 10}, IntegerCase{"Delay=$0A", 10},
                                         IntegerCase{"Delay=10s", 5}, IntegerCase{"Delay= 7", 7},
                                         IntegerCase{"Delay=\" 7\"", 7}, IntegerCase{"Delay=\"\t7\"", 5},
                                         IntegerCase{"Delay=", 5}, IntegerCase{"Delay=-$1", -1},
                                         IntegerCase{"Delay=$FFFFFFFF", -1}, IntegerCase{"Delay=2147483648", 5},
                                         IntegerCase{"Delay=120", 120}, IntegerCase{"Delay=0X7f", 127},
                                         IntegerCase{"Other=3", 5}));

// The keys the old program never wrote: a line of the file (none: no such
// key) and what each of them reads as.
struct NewKeysCase {
    const char* line;
    std::string mask;
    bool fit;
    bool shuffle;
    bool subfolders;
};

class SettingsNewKeysTest : public SaverSettingsTest, public testing::WithParamInterface<NewKeysCase> {};

TEST_P(SettingsNewKeysTest, ReadByTheOldRulesWithTheirDefaults)
{
    const NewKeysCase& c = GetParam();
    // The Delay line keeps the section filled when the case's own line is empty, so that case
    // tests a missing key and not a missing section.
    store(std::string("[Setup]\r\nDelay=7\r\n") + c.line + "\r\n");
    EXPECT_EQ(settings_.readMask(), c.mask) << c.line;
    EXPECT_EQ(settings_.readFit(), c.fit) << c.line;
    EXPECT_EQ(settings_.readShuffle(), c.shuffle) << c.line;
    EXPECT_EQ(settings_.readSubfolders(), c.subfolders) << c.line;
}

// A switch is on for any integer other than 0, so 2 and -1 count as on; text, an empty value or a
// number beyond 32 bits falls back to off. A mask made only of separators counts as empty and
// gives the default, while any other mask comes back as its unsplit text. Key names ignore case.
INSTANTIATE_TEST_SUITE_P(Lines, SettingsNewKeysTest,
                         testing::Values(NewKeysCase{"", "*.BMP", false, false, false},
                                         NewKeysCase{"Mask=*.jpg;*.png", "*.jpg;*.png", false, false, false},
                                         NewKeysCase{"mask=*.gif", "*.gif", false, false, false},
                                         NewKeysCase{"Mask=", "*.BMP", false, false, false},
                                         NewKeysCase{"Mask= ; ;", "*.BMP", false, false, false},
                                         NewKeysCase{"Fit=1", "*.BMP", true, false, false},
                                         NewKeysCase{"Fit=0", "*.BMP", false, false, false},
                                         NewKeysCase{"Shuffle=1", "*.BMP", false, true, false},
                                         NewKeysCase{"Shuffle=yes", "*.BMP", false, false, false},
                                         NewKeysCase{"Shuffle=", "*.BMP", false, false, false},
                                         NewKeysCase{"Subfolders=1", "*.BMP", false, false, true},
                                         NewKeysCase{"Subfolders=2", "*.BMP", false, false, true},
                                         NewKeysCase{"Subfolders=-1", "*.BMP", false, false, true},
                                         NewKeysCase{"Subfolders=0x0", "*.BMP", false, false, false},
                                         NewKeysCase{"Subfolders=99999999999", "*.BMP", false, false, false},
                                         NewKeysCase{"Fit= 1", "*.BMP", true, false, false}));

// The effects' keys: a line of the file and what it reads as.
struct EffectKeysCase {
    const char* line;
    std::int32_t fade;
    bool fill;
    bool everyMonitor;
    bool caption;
};

class SettingsEffectKeysTest : public SaverSettingsTest, public testing::WithParamInterface<EffectKeysCase> {};

TEST_P(SettingsEffectKeysTest, ReadByTheOldRulesAndHeldToTheirRange)
{
    const EffectKeysCase& c = GetParam();
    store(std::string("[Setup]\r\nDelay=7\r\n") + c.line + "\r\n");
    EXPECT_EQ(settings_.readFade(), c.fade) << c.line;
    EXPECT_EQ(settings_.readFill(), c.fill) << c.line;
    EXPECT_EQ(settings_.readEveryMonitor(), c.everyMonitor) << c.line;
    EXPECT_EQ(settings_.readCaption(), c.caption) << c.line;
    // No case sets Fit, so it has to stay off, also next to Fill=1.
    EXPECT_EQ(settings_.readFit(), false) << c.line;
}

// Fade is held between 0 and 5000: 5001 comes back as 5000 and -1 as 0. A value that is no 32-bit
// integer, such as slow or 99999999999, gives the default 0 and not the upper limit. $400 is
// hexadecimal for 1024.
INSTANTIATE_TEST_SUITE_P(
    Lines, SettingsEffectKeysTest,
    testing::Values(
        EffectKeysCase{"", 0, false, false, false}, EffectKeysCase{"Fade=750", 750, false, false, false},
        EffectKeysCase{"fade=5000", 5000, false, false, false}, EffectKeysCase{"Fade=5001", 5000, false, false, false},
        EffectKeysCase{"Fade=99999999999", 0, false, false, false}, EffectKeysCase{"Fade=-1", 0, false, false, false},
        EffectKeysCase{"Fade=$400", 1024, false, false, false}, EffectKeysCase{"Fade=slow", 0, false, false, false},
        EffectKeysCase{"Fill=1", 0, true, false, false}, EffectKeysCase{"Fill=ano", 0, false, false, false},
        EffectKeysCase{"EveryMonitor=2", 0, false, true, false},
        EffectKeysCase{"everymonitor=0", 0, false, false, false}, EffectKeysCase{"Caption=1", 0, false, false, true},
        EffectKeysCase{"Caption=", 0, false, false, false}));

TEST_F(SaverSettingsTest, AMaskIsReadAgainstTheCallersDefault)
{
    // Three states follow one another: no file, a key with an empty value, and a key with a mask.
    // Only the last one overrides the argument.
    EXPECT_EQ(settings_.readMask("*.bmp"), "*.bmp");
    store("[Setup]\r\nMask=\r\n");
    EXPECT_EQ(settings_.readMask("*.bmp"), "*.bmp");
    store("[Setup]\r\nMask=*.webp\r\n");
    EXPECT_EQ(settings_.readMask("*.bmp"), "*.webp");
}

TEST_F(SaverSettingsTest, PathKeepsAnEmptyValueAndIsCutTo255)
{
    store("[Setup]\r\nPath=\r\n");
    // Unlike Mask, an empty Path is a value of its own; the default C:\WINDOWS applies only where
    // the key is missing.
    EXPECT_EQ(settings_.readPath(), "");
    // Three characters and 297 make 300, so the read has to drop the last 45 while the file keeps
    // them all.
    const std::string longPath = "c:\\" + std::string(297, 'x');
    settings_.writePath(longPath);
    EXPECT_EQ(settings_.readPath(), longPath.substr(0, 255));
    EXPECT_NE(stored().find(longPath), std::string::npos) << "the value is written whole";
}

TEST_F(SaverSettingsTest, TheExampleFileIsWrittenAndReadBack)
{
    save(settings_, 16711680, 10, "c:\\obrazky", true, December1998.moment);
    EXPECT_EQ(stored(), ExampleFile);
    EXPECT_EQ(settings_.readColour(), 16711680);
    EXPECT_EQ(settings_.readDelay(), 10);
    EXPECT_EQ(settings_.readPath(), "c:\\obrazky");
    EXPECT_TRUE(settings_.readClock());
    EXPECT_EQ(lastUpdate(), December1998.text);
}

TEST_F(SaverSettingsTest, SavingAgainRewritesEachLineInPlace)
{
    store(ExampleFile);
    save(settings_, 16711680, 10, "c:\\obrazky", true, December1998.moment);
    EXPECT_EQ(stored(), ExampleFile);
    // Each new value replaces the old one on its own line, whether longer or shorter, so the order
    // of the keys stays and no key appears twice.
    save(settings_, -5, 120, "C:\\WINDOWS", false, January2003.moment);
    EXPECT_EQ(stored(), "[Setup]\r\nBackGround=-5\r\nDelay=120\r\nPath=C:\\WINDOWS\r\nTime=0\r\n"
                        "LastUpdate=1/2/03, 4:05:06 am\r\n");
}

TEST_F(SaverSettingsTest, OldCodePageFileReadsAsText)
{
    // A lone 0xE1 or 0xE9 before a plain letter is not valid UTF-8, so the text is taken as the
    // old code page and returned as UTF-8.
    store("[Setup]\nPath=c:\\obr\xe1zky\\l\xe9to\n");
    EXPECT_EQ(settings_.readPath(), "c:\\obr\u00e1zky\\l\u00e9to");
    settings_.writePath("c:\\obr\u00e1zky");
    // The new value is stored as UTF-8, with two bytes for the accented letter, and the line ends
    // stay bare line feeds as the file had them.
    EXPECT_EQ(stored(), "[Setup]\nPath=c:\\obr\xc3\xa1zky\n");
}

// As some editors save it: a UTF-8 byte-order mark before the section.
TEST_F(SaverSettingsTest, FileWithAByteOrderMarkReadsItsSetupAndASaveKeepsOneSection)
{
    const std::string mark = "\xef\xbb\xbf";
    store(mark + ExampleFile);
    EXPECT_EQ(settings_.readColour(), 16711680);
    EXPECT_EQ(settings_.readPath(), "c:\\obrazky");
    save(settings_, -5, 120, "C:\\WINDOWS", false, January2003.moment);
    // Had the mark hidden the section's name, the save would have added a second [Setup] at the
    // end. The exact comparison rules that out and also shows the mark still in front.
    EXPECT_EQ(stored(), mark + "[Setup]\r\nBackGround=-5\r\nDelay=120\r\nPath=C:\\WINDOWS\r\nTime=0\r\n"
                               "LastUpdate=1/2/03, 4:05:06 am\r\n");
    EXPECT_EQ(settings_.readDelay(), 120);
}

TEST_F(SaverSettingsTest, ReadOnlyFileStopsTheSaveWithTheBareName)
{
    store(ExampleFile);
    ::chmod((platform::windowsDirectory() / "VAZOVOZ.INI").c_str(), 0444);
    try {
        settings_.writeColour(0);
        ADD_FAILURE() << "the write was not refused";
    } catch (const platform::WriteError& refusal) {
        EXPECT_STREQ(refusal.what(), "Unable to write to VAZOVOZ.INI");
    }
    // The refusal must leave the old content whole: BackGround is still 16711680 and not the 0
    // that was to be written.
    EXPECT_EQ(stored(), ExampleFile);
}

// What one settings dialog saves.
struct SavedValues {
    std::int32_t colour;
    int delay;
    std::string path;
    bool clock;
    std::string lastUpdate;
    // Compares all five members, so a mixture of two saves equals neither of them.
    bool operator==(const SavedValues&) const = default;
};

// Lets the assertion at the end of each round print the values that were left in the file; the
// clock prints as 1 or 0.
std::ostream& operator<<(std::ostream& out, const SavedValues& v)
{
    return out << v.colour << ", " << v.delay << ", " << v.path << ", " << v.clock << ", " << v.lastUpdate;
}

// Two settings dialogs saved at the same moment, in two processes: the file
// must end with one save's five keys, never some of each, and neither save may
// fail for the other.
TEST_F(SaverSettingsTest, TwoSavesAtOnceNeverMixTheirKeys)
{
    // A large file makes each key's write slow, so that the two saves overlap.
    store("[Setup]\r\nBackGround=0\r\nDelay=5\r\nPath=C:\\WINDOWS\r\nTime=1\r\nLastUpdate=never\r\n[Padding]\r\n"
          "Fill=" +
          std::string(5 << 20, 'p') + "\r\n");
    const std::vector<SavedMoment> moments{December1998, January2003};
    // The two sets differ in every field, so a single key from the other save is enough to be
    // noticed. The starting file matches neither, so a round in which nothing was written fails
    // too.
    const std::vector<SavedValues> saves{{255, 11, "C:\\A", true, moments[0].text},
                                         {65280, 22, "C:\\B", false, moments[1].text}};
    // The padded file is stored once and each round starts from what the last one left. An overlap
    // depends on timing, so one round alone would prove little.
    for (int round = 0; round < 12; ++round) {
        // The pipe serves as a starting gate: nothing is ever written to it, and its closing is
        // the signal.
        int start[2];
        ASSERT_EQ(::pipe(start), 0);
        std::vector<pid_t> children;
        for (std::size_t which = 0; which < saves.size(); ++which) {
            const SavedValues& values = saves[which];
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::close(start[1]);
                // read returns 0 only when every copy of the write end is closed. The child has
                // just closed its inherited copy; otherwise it would wait for itself for ever.
                char nothing = 0;
                // Both go once the parent closes its end.
                if (::read(start[0], &nothing, 1) != 0)
                    ::_exit(2);
                // No exception may leave this block: the child is a copy of the whole test process
                // and would carry on with the test run. _exit ends it without running the exit
                // handlers or flushing the output buffers it shares by inheritance with the
                // parent.
                try {
                    SaverSettings own;
                    // The result is kept in a named variable so that it lives through all five
                    // writes; a discarded one would be gone before the first. It is destroyed at
                    // the end of the try block, ahead of _exit, which runs no destructors.
                    const auto session = own.beginSave();
                    save(own, values.colour, values.delay, values.path, values.clock, moments[which].moment);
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
            // Exit code 1 stands for an exception during the save and 2 for a failed start; a
            // child ended by a signal fails the WIFEXITED part.
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed in round " << round;
        }

        // Both children have been waited for, so no writer is left and the five separate reads
        // describe one final state.
        const SavedValues stored{settings_.readColour(), settings_.readDelay(), settings_.readPath(),
                                 settings_.readClock(), lastUpdate()};
        ASSERT_TRUE(stored == saves[0] || stored == saves[1]) << "round " << round << " left " << stored;
    }
}

} // namespace
} // namespace settings_test
