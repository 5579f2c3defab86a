// Which kinds the show loads: the old program's only, until the settings file holds an optional key or the command
// line gives an option; then the photos too, known by their whole extension.
#include "tests/saver/SaverFixture.h"
#include "tests/support/Components.h"
#include "tools/writer/PhotoWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::component;
using Names = std::vector<std::string>;

// One file of each kind, named a to d so that the show meets them in the order JPEG, PNG, AVI,
// BMP. No settings are written here: each test chooses its own Path and keys, as their presence
// decides which kinds load.
class PictureKindsShown : public SaverFixture {
protected:
    PictureKindsShown()
    {
        // The photos are really encoded, because the tests expect them to load without an error.
        testing_support::writeFile(driveC() / "PICS" / "a.jpg",
                                   platform::encodeJpeg(4, 4, [](int, int) { return 0xFF00C000u; }));
        testing_support::writeFile(driveC() / "PICS" / "b.png",
                                   platform::encodePng(4, 4, [](int, int) { return 0xFF0000C0u; }));
        // A few bytes of text are enough: the show refuses this file by its extension.
        testing_support::writeFile(driveC() / "PICS" / "c.avi", "RIFF....AVI LIST");
        picture("PICS/d.bmp", 4, 4, qRgb(0xC0, 0, 0));
    }
};

TEST_F(PictureKindsShown, WithoutAnOptionalKeyAPhotoIsTheOldUnknownExtension)
{
    // The mask in the Path lists a.jpg alone. The show tries it once at the start and again at the
    // tick, hence two equal messages and no file shown.
    setting("Path", "C:\\PICS\\*.jpg");
    showSaver();
    tick();
    EXPECT_EQ(shownFile(), "");
    EXPECT_EQ(errors.messages,
              (Names{"Unknown picture file extension (.JPG)", "Unknown picture file extension (.JPG)"}));

    // Any optional key, whatever its value, or any option of the command line, lets it show.
    errors.messages.clear();
    setting("Fit", "0");
    showSaver();
    EXPECT_EQ(shownFile(), "C:\\PICS\\a.jpg");
    // Removing the file takes Fit away too, so only the command line's delay can now let the photo
    // in. The Path goes with it and must be written again.
    std::filesystem::remove(settingsPath());
    setting("Path", "C:\\PICS\\*.jpg");
    settings::SettingsOverrides delay;
    delay.delay = 5;
    showSaver(delay);
    EXPECT_EQ(shownFile(), "C:\\PICS\\a.jpg");
    // The text after << is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(errors.messages.empty()) << errors.messages.front();
}

TEST_F(PictureKindsShown, AMaskAsPeopleTypeItShowsJpegAndPng)
{
    setting("Path", "C:\\PICS");
    // Bare extensions with a comma and a space, without star or dot, select the same files as full
    // masks would.
    setting("Mask", "jpg, png");
    auto& saver = showSaver();
    EXPECT_EQ(component<platform::FileListBox>(saver, "FileList")->entries(), (Names{"a.jpg", "b.png"}));
    EXPECT_EQ(shownFile(), "C:\\PICS\\a.jpg");
    tick();
    EXPECT_EQ(shownFile(), "C:\\PICS\\b.png");
    EXPECT_TRUE(errors.messages.empty()) << errors.messages.front();
}

TEST_F(PictureKindsShown, AnAviAmongAllFilesIsAnUnknownExtensionNotAnAvif)
{
    setting("Path", "C:\\PICS");
    setting("Mask", "*.*");
    showSaver();
    EXPECT_EQ(shownFile(), "C:\\PICS\\a.jpg");
    tick();
    EXPECT_EQ(shownFile(), "C:\\PICS\\b.png");
    EXPECT_TRUE(errors.messages.empty());
    // The third file is the AVI. It adds one message but doesn't stop the show, which goes on to
    // d.bmp at the next tick.
    tick();
    EXPECT_EQ(errors.messages, Names{"Unknown picture file extension (.AVI)"});
    tick();
    EXPECT_EQ(shownFile(), "C:\\PICS\\d.bmp");
}

TEST_F(PictureKindsShown, TheCommandLinesMaskAndFolderWinOverTheFile)
{
    // Both keys in the file differ from the overrides, so b.png can be listed only if both
    // overrides win: the file's Mask would choose d.bmp in the same folder.
    setting("Path", "C:\\WINDOWS");
    setting("Mask", "*.bmp");
    settings::SettingsOverrides overrides;
    overrides.path = "c:\\pics";
    overrides.mask = "*.png";
    auto& saver = showSaver(overrides);
    EXPECT_EQ(component<platform::FileListBox>(saver, "FileList")->entries(), Names{"b.png"});
    EXPECT_EQ(shownFile(), "C:\\PICS\\b.png");
    EXPECT_TRUE(errors.messages.empty()) << errors.messages.front();
}

} // namespace
