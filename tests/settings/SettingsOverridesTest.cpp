// What a run's overrides and the presence of the optional keys change in what the settings read.
#include "settings/SaverSettings.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/settings/WindowsDirectoryTest.h"

namespace settings_test {
namespace {

using settings::SaverSettings;
using settings::SettingsOverrides;

// An empty fixture of its own gives these tests their suite name; each test still gets a fresh
// data root from the base.
class SettingsOverridesTest : public WindowsDirectoryTest {};

TEST_F(SettingsOverridesTest, EachOverrideWinsOverTheFileAndTheRestIsTheFiles)
{
    // Every value here differs from the one an override gives below, such as Fit=0 against true
    // and Fade=300 against 0, so a read that took the wrong source fails.
    store("[Setup]\r\nDelay=7\r\nPath=c:\\pics\r\nMask=*.bmp\r\nFit=0\r\nFill=1\r\nShuffle=1\r\nSubfolders=0\r\n"
          "Fade=300\r\nEveryMonitor=0\r\nCaption=1\r\n");
    const std::string before = stored();
    SettingsOverrides overrides;
    overrides.fit = true;
    overrides.fill = false;
    overrides.subfolders = true;
    // Zero and false are real overrides: this 0 must beat the file's 300 and not pass for "nothing
    // given".
    overrides.fade = 0;
    overrides.mask = "*.jpg;*.heic";
    overrides.path = "h:\\fotky";
    const SaverSettings settings(overrides);
    EXPECT_TRUE(settings.readFit());
    EXPECT_FALSE(settings.readFill());
    EXPECT_TRUE(settings.readSubfolders());
    EXPECT_EQ(settings.readFade(), 0);
    EXPECT_EQ(settings.readMask(), "*.jpg;*.heic");
    EXPECT_EQ(settings.readPath(), "h:\\fotky");
    // Not overridden: the file's.
    EXPECT_EQ(settings.readDelay(), 7);
    EXPECT_TRUE(settings.readShuffle());
    EXPECT_FALSE(settings.readEveryMonitor());
    EXPECT_TRUE(settings.readCaption());
    EXPECT_EQ(stored(), before) << "an override was written";

    // The other four keys take their turn: 7 becomes 120, Shuffle and Caption go off, EveryMonitor
    // goes on. The path is the file's again, so the first object's overrides do not reach the
    // second.
    SettingsOverrides others;
    others.delay = 120;
    others.shuffle = false;
    others.everyMonitor = true;
    others.caption = false;
    const SaverSettings second(others);
    EXPECT_EQ(second.readDelay(), 120);
    EXPECT_FALSE(second.readShuffle());
    EXPECT_TRUE(second.readEveryMonitor());
    EXPECT_FALSE(second.readCaption());
    EXPECT_EQ(second.readPath(), "c:\\pics");
}

TEST_F(SettingsOverridesTest, AMaskAsPeopleTypeItReadsAsPatterns)
{
    // Commas, semicolons, spaces and tabs all separate. "jpg" and ".heic" both gain what they lack
    // of "*.", a full pattern stays as it is, and the case typed is kept. A mask of separators
    // alone falls back to "*.BMP".
    for (const auto& [line, mask] :
         {std::pair{"Mask=jpg, png", "*.jpg;*.png"}, std::pair{"Mask=*.jpg, *.png", "*.jpg;*.png"},
          std::pair{"Mask=.heic .HEIF\t*.avif", "*.heic;*.HEIF;*.avif"}, std::pair{"Mask= , ;", "*.BMP"}}) {
        store(std::string("[Setup]\r\n") + line + "\r\n");
        EXPECT_EQ(SaverSettings().readMask(), mask) << line;
    }
}

// Photos only once the file holds an optional key, whatever its value, or a run overrides something.
TEST_F(SettingsOverridesTest, PhotosShowOnlyWithAnOptionalKeyOrAnOverride)
{
    // The key must stand in [Setup], so the same keys under [Other] do not count, while "fill" in
    // small letters does. An empty Mask and a Shuffle that is no number count by being there.
    const struct {
        const char* file;
        bool photos;
    } cases[] = {
        {"", false},
        {"[Setup]\r\nBackGround=255\r\nDelay=5\r\nPath=C:\\P\\*.jpg\r\nTime=1\r\nLastUpdate=x\r\n", false},
        {"[Other]\r\nFit=1\r\nMask=*.jpg\r\n", false},
        {"[Setup]\r\nMask=\r\n", true},
        {"[Setup]\r\nFit=0\r\n", true},
        {"[Setup]\r\nfill=0\r\n", true},
        {"[Setup]\r\nShuffle=no\r\n", true},
        {"[Setup]\r\nSubfolders=0\r\n", true},
        {"[Setup]\r\nFade=0\r\n", true},
        {"[Setup]\r\nEveryMonitor=0\r\n", true},
        {"[Setup]\r\nCaption=0\r\n", true},
    };
    for (const auto& c : cases) {
        store(c.file);
        EXPECT_EQ(SaverSettings().showsPhotos(), c.photos) << c.file;
    }
    // Back to the file that showed no photos. The override repeats its Delay of 5, so only the
    // presence of an override can turn the answer, not a changed value.
    store(cases[1].file);
    SettingsOverrides delayOnly;
    delayOnly.delay = 5;
    EXPECT_TRUE(SaverSettings(delayOnly).showsPhotos());
}

} // namespace
} // namespace settings_test
