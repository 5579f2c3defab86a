/*
 * Runs the real saver against folders with a cut-off, missing or slow picture and reads the screen
 * back pixel by pixel to see what lies on top. Two points carry most checks: one in the part of
 * the picture a box leaves free, and a row through the middle where the box itself lies. The
 * fixture owns one run, so files and settings have to be written before the saver starts. Keys go
 * in through xdotool, and the process is then asked whether it still runs.
 */
#include "tests/e2e/harness/ScreenColours.h"
#include "tests/e2e/harness/RaisingWindow.h"
#include "tests/e2e/harness/SaverRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

using namespace std::chrono_literals;

namespace {

using namespace e2e::colours;
constexpr std::uint32_t yellow = 0xC0C000;
// A point of the pictures (400 x 300, centred on 640 x 480: 120..519, 90..389)
// that a box in the middle of the screen leaves free.
constexpr int pictureX = 130;
constexpr int pictureY = 100;

class SaverBoxes : public ::testing::Test {
protected:
    // a.bmp (green), b.bmp cut to 200 bytes, c.bmp (yellow), one second each.
    void startWithBadPicture()
    {
        run.picture("PICS/a.bmp", 400, 300, green);
        run.picture("PICS/b.bmp", 400, 300, green);
        // 200 bytes hold far less than 400 x 300 pixels, so the file is there to be listed but
        // cannot be read in full.
        std::filesystem::resize_file(run.driveC() / "PICS" / "b.bmp", 200);
        run.picture("PICS/c.bmp", 400, 300, yellow);
        run.settings({"BackGround=255", "Delay=1", "Path=c:\\pics", "Time=0"});
        run.start({"/s"});
        ASSERT_TRUE(run.waitForPixel(pictureX, pictureY, green)) << "the first picture did not come up";
    }

    // The error box, in the middle of the screen, shows its own light face
    // there: neither a picture nor the background.
    bool boxShown()
    {
        int face = 0;
        // Samples x = 260, 290, 350 and 380. Three light points of four are enough, so one may
        // fall on a dark letter. Yellow, 0xC0C000, fails at each point: 0xC0 is below 0xC8 and its
        // blue is 0.
        for (const int dx : {-60, -30, 30, 60}) {
            const std::uint32_t colour = run.x().pixel(320 + dx, 235);
            const int r = static_cast<int>(colour >> 16);
            const int g = static_cast<int>((colour >> 8) & 0xFF);
            const int b = static_cast<int>(colour & 0xFF);
            face += r >= 0xC8 && g >= 0xC8 && b >= 0xC8;
        }
        return face >= 3;
    }

    // With shown false it waits for the box to go, and it returns as soon as the state is reached.
    bool waitForBox(bool shown, std::chrono::milliseconds timeout = 10s)
    {
        return run.x().waitFor([&] { return boxShown() == shown; }, timeout);
    }

    // A wait of 0 ms only asks: no exit code yet means the process is still there.
    bool running() { return !run.process().waitForExit(0ms).has_value(); }

    e2e::SaverRun run;
};

TEST_F(SaverBoxes, APicturesBoxStandsOnTopAndThePicturesGoOnChangingBeneathIt)
{
    startWithBadPicture();
    ASSERT_TRUE(waitForBox(true)) << "b.bmp's box is not to be seen";
    // b.bmp has nothing to show, so the colours alternate between c.bmp and a.bmp. Two rounds pass
    // with the box unanswered.
    for (const std::uint32_t next : {yellow, green, yellow, green}) {
        EXPECT_TRUE(run.waitForPixel(pictureX, pictureY, next, 5s)) << "the show stopped behind the box";
        EXPECT_TRUE(boxShown()) << "the box went under the saver";
    }
    EXPECT_TRUE(running());
}

// The bad picture comes first here, so startWithBadPicture, which waits for a green picture, does
// not fit. Yellow is the only picture that can appear.
TEST_F(SaverBoxes, TheFirstPicturesBoxStandsOnTopOfTheSaverThatCameUp)
{
    run.picture("PICS/b.bmp", 400, 300, green);
    std::filesystem::resize_file(run.driveC() / "PICS" / "b.bmp", 200);
    run.picture("PICS/c.bmp", 400, 300, yellow);
    run.settings({"BackGround=255", "Delay=1", "Path=c:\\pics", "Time=0"});
    run.start({"/s"});
    ASSERT_TRUE(waitForBox(true)) << "the first picture's box is not to be seen";
    EXPECT_TRUE(run.waitForPixel(pictureX, pictureY, yellow, 5s)) << "the show did not start beneath the box";
    EXPECT_TRUE(boxShown());
    run.x().xdotool({"key", "Return"});
    EXPECT_TRUE(waitForBox(false, 3s));
    EXPECT_TRUE(running());
}

TEST_F(SaverBoxes, KeysAtAPicturesBoxAnswerItAndTheSaverRunsOn)
{
    startWithBadPicture();
    ASSERT_TRUE(waitForBox(true));
    // These keys must neither close the box nor reach the saver behind it. The pause gives a wrong
    // reaction time to show before both are checked.
    for (const char* key : {"a", "Shift_L", "F10"}) {
        run.x().xdotool({"key", key});
        std::this_thread::sleep_for(700ms);
        EXPECT_TRUE(running()) << key << " at the box ended the saver";
        EXPECT_TRUE(boxShown()) << key << " closed the box";
    }
    // An answer closes the box only until b.bmp's next turn, so each key first waits for a new
    // box.
    for (const char* key : {"Return", "space", "Escape"}) {
        ASSERT_TRUE(waitForBox(true)) << "no box to answer with " << key;
        run.x().xdotool({"key", key});
        EXPECT_TRUE(waitForBox(false, 3s)) << key << " did not close the box";
        EXPECT_TRUE(running()) << key << " at the box ended the saver";
    }
    // c.bmp comes right after b.bmp's turn: a key now finds no box, and ends the saver.
    ASSERT_TRUE(run.waitForPixel(pictureX, pictureY, yellow, 5s));
    // Were a box still up, the key below would go to it and prove nothing about the saver.
    ASSERT_FALSE(boxShown());
    run.x().xdotool({"key", "a"});
    const auto code = run.process().waitForExit(10s);
    ASSERT_TRUE(code) << "a key without a box did not end the saver";
    EXPECT_EQ(*code, 0);
}

TEST_F(SaverBoxes, TheShowHandlersBoxCanBeSeenAndAnswered)
{
    run.settings({"BackGround=255", "Path=C:\\NOPE", "Time=0"});
    run.start({"/s"});
    ASSERT_TRUE(waitForBox(true)) << "the box for the missing folder is not to be seen";
    run.x().xdotool({"key", "Return"});
    // This point lies between the sample points of boxShown, so red here means that the box has
    // gone and that the saver has painted its background.
    EXPECT_TRUE(run.waitForPixel(320, 235, red, 10s)) << "the saver did not come up after the box";
    EXPECT_TRUE(running());
}

TEST_F(SaverBoxes, AWindowThatRaisesItselfDoesNotStayAboveTheSaver)
{
    run.picture("PICS/a.bmp", 400, 300, green);
    run.settings({"BackGround=255", "Delay=100", "Path=c:\\pics", "Time=0"});
    run.start({"/s"});
    ASSERT_TRUE(run.waitForPixel(pictureX, pictureY, green));
    constexpr std::uint32_t blue = 0x0000FF;
    // Covers 20 to 219 both ways, and so both the picture's test point and (40, 40), which lies on
    // the background outside the picture.
    e2e::RaisingWindow other(run.x().display(), 20, 20, 200, 200, blue, 200ms);
    int saverOnTop = 0;
    constexpr int samples = 20;
    for (int sample = 0; sample < samples; ++sample) {
        // 110 ms does not divide 200 ms, so the samples fall at changing moments between the
        // raises.
        std::this_thread::sleep_for(110ms);
        saverOnTop += run.x().pixel(pictureX, pictureY) == green;
    }
    // The other window comes up for a moment at each of its raises.
    EXPECT_GE(saverOnTop, samples / 2) << "the raising window covered the saver";
    // Without further raises the saver has to be back on top for good, over its picture and its
    // background alike.
    other.stop();
    EXPECT_TRUE(run.waitForPixel(pictureX, pictureY, green, 2s)) << "the other window stays above the saver";
    EXPECT_TRUE(run.waitForPixel(40, 40, red, 2s));
}

TEST_F(SaverBoxes, AKeyDuringALongLoadEndsTheSaverAtOnce)
{
    const auto slow = run.slowPicture("PICS/slow.bmp");
    run.picture("PICS/a.bmp", 400, 300, green);
    run.settings({"BackGround=255", "Delay=1", "Path=c:\\pics", "Time=0"});
    run.start({"/s"});
    ASSERT_TRUE(run.waitForPixel(pictureX, pictureY, green));
    // The open file shows that the load is under way. A key sent earlier would only test the show
    // between two loads.
    ASSERT_TRUE(run.x().waitFor([&] { return run.process().holdsOpen(slow); }, 20s)) << "slow.bmp's load never began";
    ASSERT_EQ(run.x().pixel(pictureX, pictureY), green) << "slow.bmp was quick: this shows nothing";
    run.x().xdotool({"key", "a"});
    // An end that waited for the decode comes only once slow.bmp has been read
    // through: what the saver read tells, whatever the load.
    const auto read = run.process().bytesReadByItsEnd(60s);
    ASSERT_TRUE(read) << "the key did not end the saver";
    EXPECT_LT(*read, std::filesystem::file_size(slow)) << "the key waited for the load";
    EXPECT_EQ(run.process().waitForExit(10s), 0);
}

} // namespace
