/*
 * Tests the slideshow through the window itself: pictures and settings are laid out, showSaver
 * lists the folder, ticks are driven by hand, and the file name, the pixels, the recorded messages
 * and the picture index are checked. Settings must be stored before showSaver, and a file changed
 * after it is noticed only when a tick opens that file. Tests that show several windows in turn
 * remove the settings file in between, so that no key carries over.
 */
#include "tests/saver/SaverFixture.h"
#include "tests/support/Components.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

namespace {

using testing_support::component;

// The alpha byte is 0xFF because pixel() on an RGB32 image returns opaque values; a plain 0x00C000
// would compare unequal to what screen() shows.
constexpr QRgb green = 0xFF00C000;
constexpr QRgb blue = 0xFF0000C0;

using Slideshow = SaverFixture;

TEST_F(Slideshow, PicturesFollowTheListingOrderNotTheOrderTheyWereMade)
{
    for (const char* name : {"c.bmp", "a.bmp", "b.bmp"}) {
        picture(std::filesystem::path("PICS") / name, 4, 4, green);
        // The pause sets the files' times apart, so a listing by age would begin with c.bmp and
        // fail the comparison below.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    setting("Path", "C:\\PICS");
    showSaver();
    std::vector<std::string> shown{shownFile()};
    // The first picture and five ticks give six names, two full rounds of three, so the step from
    // the last entry back to the first is covered.
    for (int ticks = 0; ticks < 5; ++ticks) {
        tick();
        shown.push_back(shownFile());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"C:\\PICS\\a.bmp", "C:\\PICS\\b.bmp", "C:\\PICS\\c.bmp",
                                               "C:\\PICS\\a.bmp", "C:\\PICS\\b.bmp", "C:\\PICS\\c.bmp"}));
    EXPECT_TRUE(errors.messages.empty());
}

TEST_F(Slideshow, TheFirstPictureIsThereAtOnceAndTheTimerRunsAtTheDelay)
{
    picture("PICS/one.bmp", 4, 4, green);
    // The path is in lower case on purpose: the name shown must carry the folder's spelling on
    // disk, PICS.
    setting("Path", "c:\\pics");
    // Delay counts seconds and interval() milliseconds, hence the 7000 below.
    setting("Delay", "7");
    auto& saver = showSaver();
    EXPECT_EQ(shownFile(), "C:\\PICS\\one.bmp");
    EXPECT_EQ(component<platform::Timer>(saver, "Timer")->interval(), 7000);
    EXPECT_TRUE(component<platform::Timer>(saver, "Timer")->ticking());
    tick();
    EXPECT_EQ(shownFile(), "C:\\PICS\\one.bmp") << "one picture comes again at every tick";
    // The index names the entry that the next tick will take. With a single entry it wraps to 0
    // after every picture.
    EXPECT_EQ(saver.slideshow().pictureIndex(), 0);
}

TEST_F(Slideshow, PathFormsAndDefaults)
{
    picture("root.bmp", 2, 2, green);
    picture("Obrazky/x.bmp", 2, 2, green);
    picture("WINDOWS/win.bmp", 2, 2, green);
    // The forms are a drive root, a folder with and without its closing backslash, a folder with a
    // mask behind it, and no key, which falls back to the Windows folder. Each folder holds one
    // differently named picture, so the name shown tells which folder was listed.
    const struct {
        const char* path; // nullptr: no key at all
        const char* first;
    } cases[] = {
        {"C:\\", "C:\\root.bmp"},
        {"c:\\obrazky\\", "C:\\Obrazky\\x.bmp"},
        {"C:\\OBRAZKY", "C:\\Obrazky\\x.bmp"},
        {"c:\\obrazky\\*.bmp", "C:\\Obrazky\\x.bmp"},
        {nullptr, "C:\\WINDOWS\\win.bmp"},
    };
    for (const auto& c : cases) {
        // Without this the last case would still read the Path of the case before it. Removing a
        // file that does not exist yet is no error, so the first pass needs no check.
        std::filesystem::remove(settingsPath());
        if (c.path)
            setting("Path", c.path);
        showSaver();
        EXPECT_EQ(shownFile(), c.first) << (c.path ? c.path : "(default)");
    }
    EXPECT_TRUE(errors.messages.empty());
}

TEST_F(Slideshow, OnlyBitmapFilesOfTheMaskAreShown)
{
    picture("PICS/a.bmp", 2, 2, green);
    picture("PICS/b.BMP", 2, 2, green);
    picture("PICS/c.ico", 2, 2, green);
    picture("PICS/d.gif", 2, 2, green);
    picture("PICS/.hidden.bmp", 2, 2, green);
    // A folder whose name fits the mask must stay out of the listing, as must the hidden file
    // above. The mask ignores case, so b.BMP stays in.
    std::filesystem::create_directories(driveC() / "PICS" / "folder.bmp");
    setting("Path", "C:\\PICS");
    auto& saver = showSaver();
    EXPECT_EQ(component<platform::FileListBox>(saver, "FileList")->entries(),
              (std::vector<std::string>{"a.bmp", "b.BMP"}));
}

TEST_F(Slideshow, ASmallerPictureIsCentredOnTheColourAndALargerOneShowsItsMiddle)
{
    const QSize size = QGuiApplication::primaryScreen()->geometry().size();
    // The setting has red in its lowest byte and blue in its third, the reverse of QRgb, so
    // 0xFF0000 is expected on the screen as qRgb(0, 0, 255).
    setting("BackGround", "16711680"); // 0x00FF0000: blue
    picture("SMALL/s.bmp", 10, 6, green);
    // One column and one row more than the screen on the left/top than the
    // odd excess allows: 3 columns and 5 rows too many.
    picture("LARGE/l.bmp", size.width() + 3, size.height() + 5,
            [](int x, int y) -> QRgb { return qRgb(x & 0xFF, y & 0xFF, 0x40); });

    setting("Path", "C:\\SMALL");
    showSaver();
    QImage shown = screen();
    // On a screen of 1920 x 1080 the picture would start at (955, 537). The checks take its first
    // and last pixel, left + 9 and top + 5, and then the pixels just outside, left - 1 and left +
    // 10.
    const int left = (size.width() - 10) / 2;
    const int top = (size.height() - 6) / 2;
    EXPECT_EQ(shown.pixel(left, top), green);
    EXPECT_EQ(shown.pixel(left + 9, top + 5), green);
    EXPECT_EQ(shown.pixel(left - 1, top), qRgb(0, 0, 255));
    EXPECT_EQ(shown.pixel(left + 10, top + 5), qRgb(0, 0, 255));
    EXPECT_EQ(shown.pixel(size.width() - 1, size.height() - 1), qRgb(0, 0, 255));

    std::filesystem::remove(settingsPath());
    setting("Path", "C:\\LARGE");
    showSaver();
    shown = screen();
    // (screen - picture) div 2 truncates toward zero: -3/2 = -1, -5/2 = -2.
    EXPECT_EQ(shown.pixel(0, 0), qRgb(1, 2, 0x40));
    // The picture starts at (-1, -2), so screen pixel (x, y) shows picture pixel (x + 1, y + 2).
    // The last screen pixel therefore shows column width and row height + 1, each cut to the byte
    // that the picture's colour function keeps.
    EXPECT_EQ(shown.pixel(size.width() - 1, size.height() - 1),
              qRgb((size.width()) & 0xFF, (size.height() + 1) & 0xFF, 0x40));
}

TEST_F(Slideshow, SettingFailuresStopTheShowHandlerAtTheirStep)
{
    picture("PICS/a.bmp", 2, 2, green);
    // Each case spoils one key and leaves the others at their defaults, so the single message
    // belongs to that key. A Delay of -1 is the first value below the range, since 0 is accepted
    // by the test of an empty folder.
    const struct {
        const char* key;
        const char* value;
        const char* message;
    } cases[] = {
        {"BackGround", "50331648", "Range check error"}, // 0x03000000
        {"BackGround", "-22", "Range check error"},
        {"Delay", "121", "Range check error"},
        {"Delay", "-1", "Range check error"},
        {"Path", "C:\\MISSING", "Invalid filename"},
        {"Path", "Q:\\PICS", "Invalid drive"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(settingsPath());
        // The recorder belongs to the fixture and outlives each window, so messages of earlier
        // cases would add up.
        errors.messages.clear();
        setting(c.key, c.value);
        auto& saver = showSaver();
        EXPECT_EQ(errors.messages, std::vector<std::string>{c.message}) << c.key << "=" << c.value;
        EXPECT_TRUE(saver.isVisible()) << "the window still comes up";
        EXPECT_FALSE(component<platform::Timer>(saver, "Timer")->ticking())
            << "the show handler stopped before the timer";
        EXPECT_FALSE(component<platform::PictureControl>(saver, "Image")->hasPicture());
        // A missing Time key reads as true, so a false here means that the handler never got as
        // far as applying it.
        EXPECT_FALSE(saver.showClock()) << "the show handler stopped before Time";
    }
}

TEST_F(Slideshow, ADriveWithoutMediumIsAnIoError)
{
    // The link's target is not created, so the drive letter exists but leads nowhere. That is
    // reported differently from Q: above, for which no link is made and which gives "Invalid
    // drive".
    std::filesystem::create_symlink(dataRoot.home() / "nowhere", dataRoot.root() / "dosdevices" / "m:");
    setting("Path", "M:\\");
    showSaver();
    EXPECT_EQ(errors.messages, std::vector<std::string>{"I/O error 21"});
}

TEST_F(Slideshow, ADelayOfZeroNeverTicksAndAnEmptyFolderShowsOnlyTheColour)
{
    std::filesystem::create_directories(driveC() / "EMPTY");
    setting("Path", "C:\\EMPTY");
    setting("Delay", "0");
    setting("BackGround", "65280"); // green 0x00FF00
    auto& saver = showSaver();
    EXPECT_FALSE(component<platform::Timer>(saver, "Timer")->ticking());
    EXPECT_FALSE(component<platform::PictureControl>(saver, "Image")->hasPicture());
    const QImage shown = screen();
    EXPECT_EQ(shown.pixel(shown.width() / 2, shown.height() / 2), qRgb(0, 255, 0));
    // tick() emits the timer's signal directly, so the handler runs although the timer is stopped.
    // With an empty listing it must find nothing to load and report nothing.
    tick();
    EXPECT_TRUE(errors.messages.empty());
}

TEST_F(Slideshow, APictureStillLoadingAtTheNextTickIsDroppedForTheNextOne)
{
    picture("PICS/a.bmp", 4, 4, green);
    picture("PICS/b.bmp", 4, 4, blue);
    picture("PICS/c.bmp", 4, 4, qRgb(0xC0, 0, 0));
    setting("Path", "C:\\PICS");
    auto& saver = showSaver();
    std::vector<std::string> shown;
    // Connected after showSaver, so the load of a.bmp is not recorded and the list holds only what
    // the two ticks below bring.
    QObject::connect(component<platform::PictureControl>(saver, "Image"), &platform::PictureControl::pictureLoaded,
                     [&] { shown.push_back(shownFile()); });
    // Emitted by hand, because tick() would wait for the load to end and there would be no overlap
    // to test.
    emit component<platform::Timer>(saver, "Timer")->tick();
    // The outcome comes through the window's own event loop, which has not
    // run yet: b.bmp's load overruns its period.
    EXPECT_TRUE(component<platform::PictureControl>(saver, "Image")->loading());
    EXPECT_EQ(shownFile(), "C:\\PICS\\a.bmp") << "the picture shown stays until the next one is ready";
    emit component<platform::Timer>(saver, "Timer")->tick();
    // The index points to the entry to be taken next: 1 after a.bmp, 2 after the first tick, and 3
    // wrapped to 0 after the second. A 2 here would mean that the second tick was skipped.
    EXPECT_EQ(saver.slideshow().pictureIndex(), 0) << "the tick did not take the next picture";
    waitForLoad();
    EXPECT_EQ(shown, std::vector<std::string>{"C:\\PICS\\c.bmp"}) << "the late picture was not dropped";
    EXPECT_EQ(screen().pixel(saverScreenSize().width() / 2, saverScreenSize().height() / 2), qRgb(0xC0, 0, 0));
    EXPECT_TRUE(errors.messages.empty());
}

TEST_F(Slideshow, ABadPictureIsReportedOnceAndTheShowGoesOnBeneathItsBox)
{
    picture("PICS/a.bmp", 4, 4, green);
    // The file starts with the BM signature but no valid header follows, so it can be opened and
    // fails as a bitmap.
    std::ofstream(driveC() / "PICS" / "b.bmp", std::ios::binary | std::ios::trunc) << "BMnot a bitmap";
    picture("PICS/c.bmp", 4, 4, blue);
    setting("Path", "C:\\PICS");
    showSaver();
    EXPECT_EQ(shownFile(), "C:\\PICS\\a.bmp");

    // While the box for b.bmp is open, each tick shows the next picture that
    // loads: b.bmp's turn passes on to c.bmp, with no second box.
    std::vector<std::string> shownWhileOpen;
    errors.whileOpen = [&] {
        // This runs inside the outer tick(), while the box counts as open, so the ticks below are
        // nested in it. They show c.bmp, then a.bmp, and the third fails on b.bmp and moves on to
        // c.bmp within the same tick.
        shownWhileOpen.push_back(shownFile());
        for (int ticks = 0; ticks < 3; ++ticks) {
            tick();
            shownWhileOpen.push_back(shownFile());
        }
    };
    tick();
    EXPECT_EQ(errors.messages, std::vector<std::string>{"Bitmap image is not valid"});
    EXPECT_EQ(shownWhileOpen,
              (std::vector<std::string>{"C:\\PICS\\a.bmp", "C:\\PICS\\c.bmp", "C:\\PICS\\a.bmp", "C:\\PICS\\c.bmp"}))
        << "the picture shown before stays while its box opens, then the show goes on";

    // Once the box is answered, the bad picture is reported again.
    errors.whileOpen = nullptr;
    // The nested ticks ended on c.bmp, so this tick shows a.bmp and the next one takes b.bmp. The
    // callback had to be cleared first: the second box would otherwise run three more ticks and
    // leave c.bmp showing.
    tick();
    EXPECT_EQ(shownFile(), "C:\\PICS\\a.bmp");
    tick();
    EXPECT_EQ(errors.messages.size(), 2u);
    EXPECT_EQ(shownFile(), "C:\\PICS\\a.bmp");
}

TEST_F(Slideshow, WhileABoxIsOpenPicturesThatFailAreTriedOnceRoundTheListing)
{
    picture("PICS/a.bmp", 4, 4, green);
    std::ofstream(driveC() / "PICS" / "b.bmp", std::ios::binary | std::ios::trunc) << "BMnot a bitmap";
    picture("PICS/c.bmp", 4, 4, blue);
    setting("Path", "C:\\PICS");
    auto& saver = showSaver();

    // c.bmp goes after the listing was made ("Cannot open file" at once) and
    // a.bmp goes bad: nothing loads, and the tick gives up after one round.
    errors.whileOpen = [&] {
        std::filesystem::remove(driveC() / "PICS" / "c.bmp");
        std::ofstream(driveC() / "PICS" / "a.bmp", std::ios::binary | std::ios::trunc) << "BM";
        tick();
        // The outer tick took b.bmp and left the index at 2. Three failures move it through 0 and
        // 1 back to 2, where the round is complete and the tick stops instead of looping for ever.
        EXPECT_EQ(saver.slideshow().pictureIndex(), 2) << "c.bmp, a.bmp and b.bmp were each tried once";
    };
    tick();
    // The failures met while the box is open add no message; the one recorded is that of b.bmp
    // from the outer tick.
    EXPECT_EQ(errors.messages, std::vector<std::string>{"Bitmap image is not valid"});
    EXPECT_FALSE(component<platform::PictureControl>(saver, "Image")->loading());
    EXPECT_EQ(shownFile(), "C:\\PICS\\a.bmp") << "the picture shown before stays";
}

TEST_F(Slideshow, EachTickOpensItsFileAsItIsNowThoughTheFolderIsNotListedAgain)
{
    constexpr QRgb red = 0xFFC00000;
    picture("PICS/a.bmp", 4, 4, green);
    picture("PICS/b.bmp", 4, 4, green);
    picture("PICS/c.bmp", 4, 4, red);
    setting("Path", "C:\\PICS");
    showSaver();
    // A 4 x 4 picture covers the centre: on a width of 1920 it starts at column 958, so column 960
    // lies inside it.
    const QPoint centre(saverScreenSize().width() / 2, saverScreenSize().height() / 2);

    // After the listing: b.bmp is rewritten in place, c.bmp renamed in case
    // only, a.bmp removed.
    picture("PICS/b.bmp", 4, 4, blue);
    // The listing still says c.bmp, so on a file system that respects case the tick has to look
    // for the name without regard to it. shownFile keeps the listed spelling.
    std::filesystem::rename(driveC() / "PICS" / "c.bmp", driveC() / "PICS" / "C.BMP");
    std::filesystem::remove(driveC() / "PICS" / "a.bmp");
    tick();
    EXPECT_EQ(shownFile(), "C:\\PICS\\b.bmp");
    EXPECT_EQ(screen().pixel(centre), blue) << "the new content shows";
    tick();
    EXPECT_EQ(shownFile(), "C:\\PICS\\c.bmp");
    EXPECT_EQ(screen().pixel(centre), red) << "a name differing in case is still found";
    EXPECT_TRUE(errors.messages.empty());
    // The third tick wraps to a.bmp, which the listing still names although the file is gone, so
    // opening it fails.
    tick();
    EXPECT_EQ(errors.messages, std::vector<std::string>{"Cannot open file C:\\PICS\\a.bmp"});
    EXPECT_EQ(shownFile(), "C:\\PICS\\c.bmp") << "the picture shown before stays";
}

} // namespace
