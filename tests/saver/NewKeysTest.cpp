/*
 * Runs the saver over a small tree of bitmaps and checks which files its list holds and in what
 * order the show loads them. The fixture writes the pictures and the Path before each test; a test
 * adds its keys and only then calls showSaver(), because the show handler reads them. From there
 * shownInTicks() drives the show by hand, one tick() per picture, and gathers the file loaded
 * after each.
 */
#include "tests/saver/SaverFixture.h"
#include "tests/support/Components.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using testing_support::component;

constexpr QRgb green = 0xFF00C000;

using Names = std::vector<std::string>;

// The keys the old program never wrote, as the saver's show handler takes them.
class SaverNewKeys : public SaverFixture {
protected:
    SaverNewKeys()
    {
        // No expected list below holds e.bmp: a folder whose name starts with a dot stays out even
        // when subfolders are listed.
        for (const char* name : {"PICS/b.bmp", "PICS/stare_a.bmp", "PICS/Leto/c.bmp", "PICS/Leto/More/d.BMP",
                                 "PICS/.skryte/e.bmp", "PICS/Zima/f.bmp"})
            picture(name, 2, 2, green);
        setting("Path", "c:\\pics");
    }
    // The files the show loads in `ticks` ticks after the first.
    Names shownInTicks(int ticks)
    {
        // The file loaded by showSaver() counts as the first, so n ticks give n + 1 names.
        Names shown{shownFile()};
        for (int i = 0; i < ticks; ++i) {
            tick();
            shown.push_back(shownFile());
        }
        return shown;
    }
};

TEST_F(SaverNewKeys, TheListingTakesMaskAndSubfoldersAndThePathsOwnMaskWins)
{
    // An empty Mask lists the same as none. "C.*;b.*" is two masks compared without regard to
    // case; the result keeps the listing's order, b.bmp before Leto\c.bmp, not that of the masks.
    const struct {
        std::vector<std::pair<std::string, std::string>> keys;
        Names entries;
    } cases[] = {
        {{}, {"b.bmp", "stare_a.bmp"}},
        {{{"Mask", "stare_*"}}, {"stare_a.bmp"}},
        {{{"Mask", ""}}, {"b.bmp", "stare_a.bmp"}},
        {{{"Subfolders", "1"}}, {"b.bmp", "stare_a.bmp", "Leto\\c.bmp", "Leto\\More\\d.BMP", "Zima\\f.bmp"}},
        {{{"Subfolders", "1"}, {"Mask", "C.*;b.*"}}, {"b.bmp", "Leto\\c.bmp"}},
        {{{"Mask", "stare_*"}, {"Path", "c:\\pics\\b.*"}}, {"b.bmp"}},
        {{{"Subfolders", "0"}, {"Mask", "*.xyz"}}, {}},
    };
    for (const auto& c : cases) {
        // Drops the keys of the case before, and the constructor's Path with them, which is why a
        // case without its own Path gets it written again.
        std::filesystem::remove(settingsPath());
        std::string keys;
        bool ownPath = false;
        for (const auto& [key, value] : c.keys) {
            setting(key, value);
            keys += key + "=" + value + " ";
            ownPath = ownPath || key == "Path";
        }
        if (!ownPath)
            setting("Path", "c:\\pics");
        auto& saver = showSaver();
        EXPECT_EQ(component<platform::FileListBox>(saver, "FileList")->entries(), c.entries) << keys;
        EXPECT_EQ(shownFile(), c.entries.empty() ? "" : "C:\\PICS\\" + c.entries.front()) << keys;
    }
    EXPECT_TRUE(errors.messages.empty());
}

TEST_F(SaverNewKeys, PicturesOfSubfoldersFollowTheListingByTheirNamesBelowTheFolder)
{
    setting("Subfolders", "1");
    showSaver();
    // There are five pictures, so the sixth name shows the start of a new round.
    EXPECT_EQ(shownInTicks(5), (Names{"C:\\PICS\\b.bmp", "C:\\PICS\\stare_a.bmp", "C:\\PICS\\Leto\\c.bmp",
                                      "C:\\PICS\\Leto\\More\\d.BMP", "C:\\PICS\\Zima\\f.bmp", "C:\\PICS\\b.bmp"}));
    EXPECT_TRUE(errors.messages.empty());
}

TEST_F(SaverNewKeys, AShuffledShowTakesEachPictureOncePerRound)
{
    setting("Subfolders", "1");
    setting("Shuffle", "1");
    auto& saver = showSaver();
    EXPECT_TRUE(saver.slideshow().shuffled());
    // The first picture and 14 ticks make 15 names, three rounds of five.
    const Names shown = shownInTicks(14);
    Names every{"C:\\PICS\\b.bmp", "C:\\PICS\\stare_a.bmp", "C:\\PICS\\Leto\\c.bmp", "C:\\PICS\\Leto\\More\\d.BMP",
                "C:\\PICS\\Zima\\f.bmp"};
    // The order within a round is random, so both sides are compared sorted.
    std::sort(every.begin(), every.end());
    for (std::size_t round = 0; round < 3; ++round) {
        Names inRound(shown.begin() + round * 5, shown.begin() + round * 5 + 5);
        std::sort(inRound.begin(), inRound.end());
        EXPECT_EQ(inRound, every) << "round " << round;
    }
    // Also covers the seams between rounds, such as shown[4] and shown[5].
    for (std::size_t i = 1; i < shown.size(); ++i)
        EXPECT_NE(shown[i], shown[i - 1]) << "twice in a row at " << i;
    EXPECT_TRUE(errors.messages.empty());
}

} // namespace
