// The saver over a share that the test holds up (a FUSE file system of the
// test's own): the folder's listing and the pictures' loads run on one
// thread beside the window, reused from load to load.
#include "tests/saver/PaintWatcher.h"
#include "tests/saver/SaverFixture.h"
#include "tests/support/Bitmaps.h"
#include "tests/support/Components.h"
#include "tests/support/SlowShare.h"
#include "tests/support/TempFolder.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

using testing_support::component;

constexpr QRgb green = 0xFF00C000;

// Drive S: is the share; the pictures are written to its source.
class SlowShareSaver : public SaverFixture {
protected:
    SlowShareSaver()
    {
        std::filesystem::create_symlink(share.mountPoint(), dataRoot.root() / "dosdevices" / "s:");
        setting("Path", "S:\\PICS");
    }

    void sharedPicture(const std::string& name)
    {
        testing_support::writeFile(source.path() / "PICS" / name, testing_support::solidBmp(4, 4, green & 0xFFFFFF));
    }

    testing_support::TempFolder source;
    testing_support::TempFolder mount;
    testing_support::SlowShare share{source.path(), mount.path() / "share"};
};

TEST_F(SlowShareSaver, TheListingAndEveryLoadRunOnOneThreadBesideTheWindow)
{
    for (const char* name : {"a.bmp", "b.bmp", "c.bmp", "d.bmp"})
        sharedPicture(name);
    showSaver();
    for (int ticks = 0; ticks < 12; ++ticks)
        tick();
    EXPECT_EQ(shownFile(), "S:\\PICS\\a.bmp");
    ASSERT_TRUE(errors.messages.empty()) << errors.messages.front();

    std::set<int> threads;
    int opens = 0;
    for (const auto& call : share.calls()) {
        if (call.what == "open")
            ++opens;
        if (call.path.starts_with("/PICS"))
            threads.insert(call.thread);
    }
    EXPECT_EQ(opens, 13) << "each picture is opened once a tick";
    ASSERT_EQ(threads.size(), 1u) << "the listing, the opens and the reads came from several threads";
    EXPECT_NE(*threads.begin(), ::gettid()) << "the GUI thread asked the share";
}

TEST_F(SlowShareSaver, TheShowHandlerLeavesTheListingToTheShareAndTheShowStartsWhenItAnswers)
{
    sharedPicture("a.bmp");
    setting("Time", "1");
    share.holdListings();
    // Unfixed, the show handler would wait for the share for ever: let go
    // after a long while so that such a build fails instead of hanging.
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::thread rescue([&] {
        std::unique_lock lock(mutex);
        if (!finished.wait_for(lock, 120s, [&] { return done; }))
            share.letGo();
    });
    makeForms();
    form = &forms->main();
    form->showSaver();
    QCoreApplication::processEvents();
    const bool heldWhileShown = share.waitUntilHolding(30s);
    {
        const std::lock_guard lock(mutex);
        done = true;
    }
    finished.notify_all();
    rescue.join();

    ASSERT_TRUE(heldWhileShown) << "the window came up only once the share had answered";
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(component<platform::Timer>(*form, "Timer")->ticking())
        << "the show handler's later steps came before the listing";
    EXPECT_FALSE(form->showClock());
    share.letGo();
    waitForLoad();
    EXPECT_EQ(shownFile(), "S:\\PICS\\a.bmp");
    EXPECT_TRUE(component<platform::Timer>(*form, "Timer")->ticking());
    EXPECT_TRUE(form->showClock());
    EXPECT_TRUE(errors.messages.empty());
}

TEST_F(SlowShareSaver, AFirstPictureTheShareHoldsLetsTheFrameComeAtItsBound)
{
    sharedPicture("a.bmp");
    share.holdOpensOf("a.bmp");
    makeForms();
    form = &forms->main();
    PaintWatcher painted({form});
    const auto shownAt = std::chrono::steady_clock::now();
    form->showSaver();
    const auto deadline = shownAt + 30s;
    while (!painted.paints(form) && std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const auto paintedAt = std::chrono::steady_clock::now();
    const bool held = share.holding();
    share.letGo();

    ASSERT_TRUE(painted.paints(form)) << "the window was never painted while the share held its picture";
    EXPECT_TRUE(held) << "the share was not holding the picture when the frame came";
    // The frame waits for its first picture as long as it may (2 s), and no longer.
    EXPECT_GE(paintedAt - shownAt, 2s);
    EXPECT_FALSE(component<platform::PictureControl>(*form, "Image")->hasPicture());
    waitForLoad();
    EXPECT_EQ(shownFile(), "S:\\PICS\\a.bmp");
}

} // namespace
