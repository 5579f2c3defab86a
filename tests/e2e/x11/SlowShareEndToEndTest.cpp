// The real saver over a share that does not answer (a FUSE file system of the
// test's own that holds the listing or an open until the test lets go): keys
// and stop signals end it while the share still holds, and the first picture
// comes once the share answers. Needs root and /dev/fuse.
#include "tests/e2e/harness/ScreenColours.h"
#include "tests/e2e/harness/SaverRun.h"
#include "tests/support/Bitmaps.h"
#include "tests/support/SlowShare.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>
#include <iostream>
#include <string>

using namespace std::chrono_literals;

namespace {

using namespace e2e::colours;

// The share's source and mount point, the share, and a saver run whose
// pictures are on it (drive Z: is the whole file system).
struct SharedRun {
    SharedRun()
    {
        testing_support::writeFile(source.path() / "PICS" / "a.bmp", testing_support::solidBmp(100, 80, green));
        testing_support::writeFile(source.path() / "PICS" / "b.bmp", testing_support::solidBmp(100, 80, blue));
        settings();
    }

    // The settings, the picture folder's path followed by `mask`.
    void settings(const std::string& mask = "")
    {
        run.settings(
            {"BackGround=255", "Delay=1", "Path=Z:" + backslashed(share.mountPoint() / "PICS") + mask, "Time=1"});
    }

    static std::string backslashed(const std::filesystem::path& path)
    {
        std::string text = path.string();
        std::replace(text.begin(), text.end(), '/', '\\');
        return text;
    }

    testing_support::TempFolder source;
    testing_support::TempFolder mount;
    testing_support::SlowShare share{source.path(), mount.path() / "share"};
    // Made last, so it ends first: the saver ends before the share unmounts.
    e2e::SaverRun run;
};

TEST(SlowShare, KeysAndStopSignalsEndTheSaverWhileTheShareHoldsItsListingOrAFile)
{
    const auto key = [](SharedRun& shared) { shared.run.x().xdotool({"key", "a"}); };
    const struct {
        const char* state;
        std::function<void(SharedRun&)> hold;
        std::uint32_t ready; // what the window shows while the share holds
        std::function<void(SharedRun&)> end;
    } cases[] = {
        {"a key before the first picture, the listing held", [](SharedRun& shared) { shared.share.holdListings(); },
         red, key},
        {"a key while the open at a tick is held", [](SharedRun& shared) { shared.share.holdOpensOf("b.bmp"); }, green,
         key},
        {"a key while a metafile's file is being read",
         [](SharedRun& shared) {
             std::filesystem::copy_file(SCREENSA_METAFILE, shared.source.path() / "PICS" / "c.wmf");
             shared.settings("\\*.wmf");
             shared.share.holdReadsOf("c.wmf");
         },
         red, key},
        {"SIGTERM, the listing held", [](SharedRun& shared) { shared.share.holdListings(); }, red,
         [](SharedRun& shared) { shared.run.process().signal(SIGTERM); }},
    };
    for (const auto& c : cases) {
        SharedRun shared;
        c.hold(shared);
        shared.run.start({"/s"});
        // The window answers: it shows its colour, or the first picture
        // before the tick that opens b.bmp.
        EXPECT_TRUE(shared.run.waitForPixel(320, 240, c.ready)) << c.state;
        ASSERT_TRUE(shared.share.waitUntilHolding(20s)) << c.state << ": the share was never asked";

        const auto asked = std::chrono::steady_clock::now();
        c.end(shared);
        const auto code = shared.run.process().waitForExit(20s);
        const auto took =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - asked);
        std::cout << c.state << ": ended after " << took.count() << " ms" << std::endl;
        EXPECT_EQ(code, 0) << c.state << ": the saver did not end while the share held";
        // Only its end let go of the call the share still held.
        EXPECT_TRUE(shared.run.x().waitFor([&] { return !shared.share.holding(); }, 20s));
        EXPECT_GE(shared.share.interrupted(), 1) << c.state;
    }
}

TEST(SlowShare, TheFirstPictureComesOnceTheShareAnswers)
{
    SharedRun shared;
    shared.share.holdListings();
    shared.run.start({"/s"});
    ASSERT_TRUE(shared.run.waitForPixel(320, 240, red)) << "the window did not show its colour while the share held";
    ASSERT_TRUE(shared.share.waitUntilHolding(20s));
    EXPECT_EQ(shared.run.x().pixel(320, 240), red);
    shared.share.letGo();
    EXPECT_TRUE(shared.run.waitForPixel(320, 240, green)) << "the first picture did not come";
    EXPECT_TRUE(shared.run.waitForPixel(320, 240, blue)) << "the show did not go on";
}

} // namespace
