// The listing and first picture made before the window: the show handler takes them for the same settings, with
// the same boxes, and makes its own where they do not fit.
#include "app/FirstPicture.h"
#include "tests/saver/SaverFixture.h"
#include "tests/support/Bitmaps.h"
#include "tests/support/Components.h"
#include "tests/support/UnseenRewrite.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <set>
#include <string>

using namespace std::chrono_literals;

namespace {

using testing_support::component;

constexpr QRgb red = 0xFFC00000;
constexpr QRgb blue = 0xFF0000C0;

class EarlyShow : public SaverFixture {
protected:
    // The early show made and done, then the saver shown with it, until its first picture or a box.
    void showSaverWith(const EarlyShowResult& early, const SaverOptions& options = {})
    {
        makeForms();
        form = &forms->main();
        // The early result has to be handed over before showSaver, because the show handler
        // decides there whether to take it.
        form->takeEarlyShow(early);
        form->showSaver({}, options.overrides);
        // Before any event is handled: the window's first paint is still to come.
        pictureAtShow = component<platform::PictureControl>(*form, "Image")->hasPicture();
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        // A picture, a reported error or the 30 seconds end the wait. The loop itself reports
        // nothing, so the tests check the messages and the picture afterwards.
        while (!component<platform::PictureControl>(*form, "Image")->hasPicture() && errors.messages.empty() &&
               std::chrono::steady_clock::now() < deadline)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    // Sampled right after showSaver returns, so true means the picture came with the show itself
    // and not from a load that finished in the event loop later.
    bool pictureAtShow = false;

    // Waits until the early show is done, so a test never depends on whether the early work or the
    // window was faster. The result can be read with get() and still be handed to the form
    // afterwards.
    static EarlyShowResult madeEarly(const SaverOptions& options = {})
    {
        EarlyShowResult early = startEarlyShow(saverScreenSize(), options);
        EXPECT_EQ(early.wait_for(30s), std::future_status::ready);
        return early;
    }

    // One pixel is enough, since each picture in these tests has a single colour.
    QRgb shownColour() { return component<platform::PictureControl>(*form, "Image")->picture().image.pixel(0, 0); }
    std::size_t listed() { return component<platform::FileListBox>(*form, "FileList")->entries().size(); }
};

TEST_F(EarlyShow, TheShowHandlerTakesTheEarlyListingAndPictureForTheSameSettingsOnly)
{
    // Each change is made after the early show and before the window. The last case names the same
    // folder with a backslash added, and even that counts as another setting.
    const struct {
        const char* since;
        std::function<void(EarlyShow& test)> change;
        bool taken;
        const char* keys = "";
    } cases[] = {
        {"nothing changed", [](EarlyShow&) {}, true},
        {"nothing changed, fitted", [](EarlyShow&) {}, true, "Fit=1\n"},
        {"the mask changed", [](EarlyShow& test) { test.setting("Mask", "*.bmp;*.ico"); }, false},
        {"the path changed", [](EarlyShow& test) { test.writeSettings("[Setup]\nPath=C:\\PICS\\\n"); }, false},
    };
    for (const auto& c : cases) {
        endProgram();
        std::filesystem::remove_all(driveC() / "PICS");
        writeSettings(std::string("[Setup]\nPath=C:\\PICS\n") + c.keys);
        picture("PICS/a.bmp", 8, 8, red);
        startApplication();
        const EarlyShowResult early = madeEarly();
        // Without an early result to refuse, the cases that expect a refusal would pass for the
        // wrong reason.
        ASSERT_TRUE(early.get()) << c.since;
        c.change(*this);
        // Only a listing and a decode made from now on see these.
        picture("PICS/b.bmp", 8, 8, red);
        // The file keeps its name but turns from red to blue. Red with one entry listed therefore
        // means the early work was used, and blue with two entries means the handler listed and
        // decoded anew. The mask drops the alpha byte: 0xFF0000C0 becomes 0x0000C0.
        testing_support::rewriteUnseen(driveC() / "PICS" / "a.bmp", testing_support::solidBmp(8, 8, blue & 0xFFFFFF));
        showSaverWith(early);
        ASSERT_TRUE(errors.messages.empty()) << c.since << ": " << errors.messages.front();
        EXPECT_EQ(shownFile(), "C:\\PICS\\a.bmp") << c.since;
        EXPECT_EQ(shownColour(), c.taken ? red : blue) << c.since;
        EXPECT_EQ(listed(), c.taken ? 1u : 2u) << c.since;
        EXPECT_EQ(pictureAtShow, c.taken) << c.since << ": the picture made early is not there for the first paint";
    }
}

TEST_F(EarlyShow, InShuffledOrderTheShowTakesFirstThePictureMadeEarly)
{
    writeSettings("[Setup]\nPath=C:\\PICS\nShuffle=1\n");
    // Each file has a colour of its own, so the pixel shown tells which file was really decoded,
    // whatever name the control gives.
    const QRgb colours[] = {0xFF100000, 0xFF200000, 0xFF300000, 0xFF400000, 0xFF500000, 0xFF600000};
    for (std::size_t i = 0; i < std::size(colours); ++i)
        picture("PICS/" + std::string(1, static_cast<char>('a' + i)) + ".bmp", 8, 8, colours[i]);
    std::set<std::string> firsts;
    for (int run = 0; run < 8; ++run) {
        endProgram();
        startApplication();
        showSaverWith(madeEarly());
        ASSERT_TRUE(errors.messages.empty()) << errors.messages.front();
        EXPECT_TRUE(pictureAtShow) << "run " << run << ": the shuffled first picture was not made early";
        const std::string file = shownFile();
        firsts.insert(file);
        ASSERT_EQ(file.size(), std::string("C:\\PICS\\a.bmp").size()) << file;
        // "C:\PICS\" has eight characters, so file[8] is the letter: 'c' gives index 2 and
        // 0xFF300000. The size check above keeps this index inside the name.
        EXPECT_EQ(shownColour(), colours[file[8] - 'a']) << "run " << run << ": another file's picture shows";
    }
    // With six files and an even shuffle, eight equal starts come about once in 6^7 = 279936 runs.
    EXPECT_GT(firsts.size(), 1u) << "eight starts began with the same picture: not shuffled";
}

TEST_F(EarlyShow, AnEarlyFailureIsTheBoxTheShowHandlerRaisesAtItsStep)
{
    // Each case runs once without and once with an early show, and both must tell the same. The
    // colour case has two faults, so the path's failure, though met early, must not change what is
    // reported or its order.
    const struct {
        const char* failure;
        const char* settings;
    } cases[] = {
        {"a path that fails", "[Setup]\nPath=Q:\\NOWHERE\n"},
        {"a picture that fails", "[Setup]\nPath=C:\\BAD\n"},
        {"a colour out of range before the path", "[Setup]\nBackGround=99999999999\nPath=Q:\\NOWHERE\n"},
        {"a photo where only the old kinds count", "[Setup]\nPath=C:\\BAD\\*.jpg\n"},
    };
    testing_support::writeFile(driveC() / "BAD" / "a.bmp", "BM not a bitmap");
    testing_support::writeFile(driveC() / "BAD" / "a.jpg", "not decoded: its kind is unknown");
    for (const auto& c : cases) {
        std::vector<std::string> told[2];
        for (const bool early : {false, true}) {
            endProgram();
            writeSettings(c.settings);
            startApplication();
            // Cleared after the start, so only what the show reports is compared.
            errors.messages.clear();
            if (early)
                showSaverWith(madeEarly());
            else
                showSaver();
            for (int wait = 0; wait < 300 && errors.messages.empty(); ++wait)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            // The bool is the index: told[0] holds the plain show's messages, told[1] those of the
            // early one.
            told[early] = errors.messages;
        }
        // Two silent runs would also be equal, so the plain show must have reported something.
        EXPECT_FALSE(told[0].empty()) << c.failure;
        EXPECT_EQ(told[1], told[0]) << c.failure;
    }
}

TEST_F(EarlyShow, NothingIsMadeEarlyAtAFirstStart)
{
    // A new, empty data root stands for a first start; the early show then ends with a null result
    // and not with an error.
    const testing_support::TempDataRoot fresh;
    EXPECT_EQ(startEarlyShow(saverScreenSize(), {}).get(), nullptr);
}

TEST_F(EarlyShow, TheRunsOptionsWinOverTheSettingsFileEarlyToo)
{
    endProgram();
    writeSettings("[Setup]\nPath=C:\\PICS\n");
    picture("PICS/a.bmp", 8, 8, red);
    picture("OTHER/c.bmp", 8, 8, blue);
    startApplication();
    const SaverOptions options = readSaverOptions({"/s", "-folder", "C:\\OTHER"});
    // The same options go to the early show and to the window. The settings file still names PICS,
    // so a blue picture from OTHER proves that the options won.
    showSaverWith(madeEarly(options), options);
    ASSERT_TRUE(errors.messages.empty()) << errors.messages.front();
    EXPECT_EQ(shownFile(), "C:\\OTHER\\c.bmp");
    EXPECT_EQ(shownColour(), blue);
    EXPECT_TRUE(pictureAtShow) << "the early show was not made with the run's options";
}

} // namespace
