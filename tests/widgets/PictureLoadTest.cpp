// A picture control's load over a share the test holds: a load no longer
// wanted reads no more of its file once the share lets go.
#include "platform/widgets/Application.h"
#include "platform/widgets/PictureControl.h"
#include "tests/support/Bitmaps.h"
#include "tests/support/SlowShare.h"
#include "tests/support/TempFolder.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace {

using namespace std::chrono_literals;

TEST(PictureLoad, ALoadNoLongerWantedReadsNoMoreOfItsFile)
{
    const struct {
        const char* state;
        bool controlGoes; // or the next load supersedes it
    } cases[] = {{"superseded by the next load", false}, {"its control gone", true}};
    for (const auto& c : cases) {
        const testing_support::TempDataRoot dataRoot;
        platform::Application application("widgets_picture_load_test");
        const testing_support::TempFolder source;
        const testing_support::TempFolder mount;
        source.write("big.bmp", testing_support::solidBmp(400, 300, 0x00C000));
        source.write("small.bmp", testing_support::solidBmp(4, 4, 0xC00000));
        testing_support::SlowShare share(source.path(), mount.path() / "share");
        share.holdReadsOf("big.bmp");

        auto control = std::make_unique<platform::PictureControl>();
        control->setViewport({400, 300});
        control->loadFromFile("S:\\BIG.BMP", share.mountPoint() / "big.bmp");
        ASSERT_TRUE(share.waitUntilHolding(30s)) << c.state;
        if (c.controlGoes) {
            control = std::make_unique<platform::PictureControl>();
            control->setViewport({400, 300});
        }
        // The worker runs its jobs in order: once this one is shown, the first has ended.
        QSignalSpy loaded(control.get(), &platform::PictureControl::pictureLoaded);
        control->loadFromFile("S:\\SMALL.BMP", share.mountPoint() / "small.bmp");
        share.letGo();
        ASSERT_TRUE(loaded.wait(30000)) << c.state;
        EXPECT_EQ(control->fileName(), "S:\\SMALL.BMP") << c.state;

        int bigReads = 0;
        for (const auto& call : share.calls())
            bigReads += call.what == "read" && call.path.ends_with("/big.bmp");
        EXPECT_EQ(bigReads, 1) << c.state << ": only the read held before the load was given up";
        control.reset();
    }
}

} // namespace
