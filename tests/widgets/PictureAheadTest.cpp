// A picture read ahead: taken over by the load that asks for it while its file is as it was read, loaded again
// otherwise, and dropped when what it was read for changes.
#include "platform/base/Errors.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/PictureControl.h"
#include "tests/support/Bitmaps.h"
#include "tests/support/SlowShare.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UnseenRewrite.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Written as 0xRRGGBB, the form loadAndWait reduces a pixel to.
constexpr std::uint32_t red = 0xC00000;
constexpr std::uint32_t blue = 0x0000C0;

// Waits until the worker has run every job posted before this: it runs them in order.
void waitForWorker()
{
    // Does nothing but announce that its turn has come.
    struct Marker : platform::Worker::Job {
        std::promise<void> ran;
        void run() override { ran.set_value(); }
    };
    auto marker = std::make_shared<Marker>();
    // Taken before posting, while no other thread has the marker yet.
    std::future<void> ran = marker->ran.get_future();
    platform::Application::current().worker().post(marker);
    // The limit turns a stuck worker into a failure instead of a hang.
    ASSERT_EQ(ran.wait_for(30s), std::future_status::ready);
}

// Moves the modification time one second on and keeps the access time; contents and size stay as
// they are.
void touch(const fs::path& file)
{
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    timespec times[2] = {status.st_atim, status.st_mtim};
    times[1].tv_sec += 1;
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

// If neither signal arrives in time, the defaults remain: not loaded, and no error text.
struct Outcome {
    bool loaded = false;
    std::uint32_t colour = 0;
    std::string error;
};

// What loadFromFile shows or reports, once it has.
Outcome loadAndWait(platform::PictureControl& control, const std::string& fileName, const fs::path& hostFile)
{
    // Both spies are set up before the load, so a signal sent from within loadFromFile is not
    // missed.
    QSignalSpy loaded(&control, &platform::PictureControl::pictureLoaded);
    QSignalSpy failed(&control, &platform::PictureControl::loadFailed);
    control.loadFromFile(fileName, hostFile);
    // At most 300 waits of 100 ms, about 30 seconds. Waiting on loaded also runs the events that
    // deliver a failure, which the loop condition notices after the current wait.
    for (int wait = 0; wait < 300 && loaded.isEmpty() && failed.isEmpty(); ++wait)
        loaded.wait(100);
    Outcome outcome;
    if (!loaded.isEmpty()) {
        outcome.loaded = true;
        // Cuts off the alpha byte: 0xFFC00000 becomes 0xC00000, which equals red.
        outcome.colour = control.picture().image.pixel(0, 0) & 0xFFFFFFu;
    } else if (!failed.isEmpty()) {
        try {
            // The signal carries the exception itself, and throwing it again is the way to its
            // message. Anything but a platform::Error leaves the function and fails the test.
            std::rethrow_exception(failed.first().first().value<std::exception_ptr>());
        } catch (const platform::Error& error) {
            outcome.error = error.what();
        }
    }
    return outcome;
}

// The colour tells where the picture came from: red is what was read ahead, blue can only be a new
// decode of the changed file. In the last case both texts are nine characters long, so the broken
// file's failure is kept although the file now reads differently.
TEST(PictureAhead, ALoadTakesOverWhatWasReadAheadOnlyWhileItsFileIsAsItWasRead)
{
    const struct {
        const char* change;
        std::string before; // the file when read ahead
        std::function<void(const fs::path& file)> make;
        Outcome expected;
    } cases[] = {
        {"none that shows: the picture read ahead",
         testing_support::solidBmp(8, 8, red),
         [](const fs::path& file) { testing_support::rewriteUnseen(file, testing_support::solidBmp(8, 8, blue)); },
         {true, red, ""}},
        {"rewritten in place, another size",
         testing_support::solidBmp(8, 8, red),
         [](const fs::path& file) { testing_support::writeFile(file, testing_support::solidBmp(9, 8, blue)); },
         {true, blue, ""}},
        {"its modification time touched",
         testing_support::solidBmp(8, 8, red),
         [](const fs::path& file) {
             // The contents change unseen first, so the new modification time alone must give the
             // change away.
             testing_support::rewriteUnseen(file, testing_support::solidBmp(8, 8, blue));
             touch(file);
         },
         {true, blue, ""}},
        {"replaced by a rename",
         testing_support::solidBmp(8, 8, red),
         [](const fs::path& file) {
             // The new file has the same picture size as the old one, so the size of the file
             // cannot tell them apart.
             testing_support::writeFile(file.string() + ".new", testing_support::solidBmp(8, 8, blue));
             fs::rename(file.string() + ".new", file);
         },
         {true, blue, ""}},
        {"deleted",
         testing_support::solidBmp(8, 8, red),
         [](const fs::path& file) { fs::remove(file); },
         {false, 0, "Cannot open file T:\\A.BMP"}},
        // A failure read ahead is told by the load that asks for it, not before.
        {"none that shows: the failure read ahead",
         "BM broken",
         [](const fs::path& file) { testing_support::rewriteUnseen(file, "BM fixed!"); },
         {false, 0, "Bitmap image is not valid"}},
    };
    for (const auto& c : cases) {
        // Declared before the application, so that the data folder is removed only after the
        // application has gone.
        const testing_support::TempDataRoot dataRoot;
        platform::Application application("widgets_picture_ahead_test");
        const testing_support::TempFolder folder;
        const fs::path file = folder.write("a.bmp", c.before);
        platform::PictureControl control;
        control.setViewport({64, 48});
        QSignalSpy failed(&control, &platform::PictureControl::loadFailed);
        control.loadAhead("T:\\A.BMP", file);
        // The read ahead must be over before the file changes, or it might pick up the new bytes
        // itself.
        waitForWorker();
        // Delivers what the worker has sent back, so the two checks below would see a result shown
        // or reported too early.
        QCoreApplication::processEvents();
        EXPECT_TRUE(failed.isEmpty()) << c.change << ": reported before it was asked for";
        EXPECT_FALSE(control.hasPicture()) << c.change << ": shown before it was asked for";
        c.make(file);
        const Outcome outcome = loadAndWait(control, "T:\\A.BMP", file);
        EXPECT_EQ(outcome.loaded, c.expected.loaded) << c.change;
        EXPECT_EQ(outcome.colour, c.expected.colour) << c.change;
        // Only the start of the message is compared, leaving room for details after it. An empty
        // expectation matches any text; the loaded check covers those cases.
        EXPECT_EQ(outcome.error.substr(0, c.expected.error.size()), c.expected.error)
            << c.change << ": " << outcome.error;
        // What was read ahead serves one load at most: it is gone whether it was taken over or
        // found out of date.
        EXPECT_FALSE(control.hasAhead()) << c.change;
    }
}

// The file is rewritten unseen, which by itself would still give the red picture read ahead. Blue
// therefore shows that the change made in between has dropped it.
TEST(PictureAhead, WhatWasReadAheadIsDroppedWhenWhatItWasReadForChanges)
{
    const struct {
        const char* change;
        std::function<void(platform::PictureControl& control, const fs::path& folder)> make;
    } cases[] = {
        {"the viewport",
         [](platform::PictureControl& control, const fs::path&) {
             control.setViewport({32, 24});
         }},
        {"the fit",
         [](platform::PictureControl& control, const fs::path&) { control.setFit(platform::PictureFit::FitToScreen); }},
        {"another picture read ahead",
         [](platform::PictureControl& control, const fs::path& folder) {
             control.loadAhead("T:\\B.BMP", folder / "b.bmp");
         }},
        {"another picture loaded first",
         [](platform::PictureControl& control, const fs::path& folder) {
             // Waits for B to finish loading, so A's read ahead is dropped by a completed load.
             // The assertion leaves just this function; the colour check after it still runs.
             ASSERT_TRUE(loadAndWait(control, "T:\\B.BMP", folder / "b.bmp").loaded);
         }},
    };
    for (const auto& c : cases) {
        const testing_support::TempDataRoot dataRoot;
        platform::Application application("widgets_picture_ahead_test");
        const testing_support::TempFolder folder;
        const fs::path file = folder.write("a.bmp", testing_support::solidBmp(8, 8, red));
        folder.write("b.bmp", testing_support::solidBmp(8, 8, red));
        platform::PictureControl control;
        control.setViewport({64, 48});
        control.loadAhead("T:\\A.BMP", file);
        // Makes sure the red picture has been read before the file turns blue.
        waitForWorker();
        testing_support::rewriteUnseen(file, testing_support::solidBmp(8, 8, blue));
        c.make(control, folder.path());
        // Only a decode made now sees the new bytes.
        EXPECT_EQ(loadAndWait(control, "T:\\A.BMP", file).colour, blue) << c.change;
    }
}

// A read held in the middle shows what becomes of unfinished work: a load of the same file joins
// it, and a dropped one stops without reading on.
TEST(PictureAhead, ALoadAheadStillReadingIsTheLoadThatAsksForItOrEndsWhenDropped)
{
    const struct {
        const char* state;
        // When false, the read ahead is dropped, either by the viewport change or along with its
        // control.
        bool askedFor; // or dropped
        bool controlGoes;
    } cases[] = {
        {"asked for", true, false}, {"dropped by a viewport change", false, false}, {"its control gone", false, true}};
    for (const auto& c : cases) {
        const testing_support::TempDataRoot dataRoot;
        platform::Application application("widgets_picture_ahead_test");
        const testing_support::TempFolder source;
        const testing_support::TempFolder mount;
        source.write("big.bmp", testing_support::solidBmp(400, 300, red));
        source.write("small.bmp", testing_support::solidBmp(4, 4, blue));
        testing_support::SlowShare share(source.path(), mount.path() / "share");
        // Set before the read ahead starts, so that its first read is caught.
        share.holdReadsOf("big.bmp");

        auto control = std::make_unique<platform::PictureControl>();
        control->setViewport({400, 300});
        control->loadAhead("S:\\BIG.BMP", share.mountPoint() / "big.bmp");
        // From here on the worker is known to be inside the read of big.bmp, so what follows meets
        // a load under way.
        ASSERT_TRUE(share.waitUntilHolding(30s)) << c.state;
        if (c.askedFor) {
            QSignalSpy loaded(control.get(), &platform::PictureControl::pictureLoaded);
            control->loadFromFile("S:\\BIG.BMP", share.mountPoint() / "big.bmp");
            // Let go only after the load was asked for, or the read ahead could have finished
            // first and the case would test nothing new.
            share.letGo();
            ASSERT_TRUE(loaded.wait(30000)) << c.state;
            EXPECT_EQ(control->fileName(), "S:\\BIG.BMP") << c.state;
        } else {
            // Assigning the new control destroys the old one while the worker is still held in its
            // read.
            if (c.controlGoes)
                control = std::make_unique<platform::PictureControl>();
            // For the control that stayed, this is the change that drops the read ahead; for a new
            // one it just sets the size.
            control->setViewport({300, 200});
            // The worker runs its jobs in order: once this one is shown, the one dropped has ended.
            QSignalSpy loaded(control.get(), &platform::PictureControl::pictureLoaded);
            control->loadFromFile("S:\\SMALL.BMP", share.mountPoint() / "small.bmp");
            share.letGo();
            ASSERT_TRUE(loaded.wait(30000)) << c.state;
        }
        int bigOpens = 0;
        int bigReads = 0;
        for (const auto& call : share.calls()) {
            // Each comparison adds 0 or 1, so these count the matching calls.
            bigOpens += call.what == "open" && call.path.ends_with("/big.bmp");
            bigReads += call.what == "read" && call.path.ends_with("/big.bmp");
        }
        // Holds in all three cases: the load that asked for the file did not open it a second
        // time.
        EXPECT_EQ(bigOpens, 1) << c.state << ": the file is decoded once";
        if (!c.askedFor)
            EXPECT_EQ(bigReads, 1) << c.state << ": only the read held before it was dropped";
        control.reset();
    }
}

} // namespace
