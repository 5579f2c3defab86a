// The picture control fits the pictures it loads once told to, from the next
// load on.
#include "platform/widgets/Application.h"
#include "platform/widgets/PictureControl.h"
#include "tests/picture/PhotoFixtures.h"
#include "tests/support/TempFolder.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using namespace platform;

TEST(PictureControlFit, TheNextLoadIsFittedToTheViewport)
{
    const picture_testing::PhotoFolder folder;
    const auto file = folder.folder().write("wide.png", encodePng(80, 40, picture_testing::smoothPattern(80, 40)));
    // The control loads on the application's worker.
    const testing_support::TempDataRoot dataRoot;
    Application application("photo_test");
    PictureControl control;
    control.resize(40, 30);
    control.setViewport({40, 30});
    QSignalSpy loaded(&control, &PictureControl::pictureLoaded);
    const auto loadOnce = [&] {
        control.loadFromFile("C:\\WIDE.PNG", file);
        ASSERT_TRUE(loaded.wait(10000));
    };

    loadOnce();
    EXPECT_EQ(control.picture().size, QSize(80, 40)); // unscaled by default
    EXPECT_EQ(control.pictureOrigin(), QPoint(-20, -5));

    control.setFit(PictureFit::FitToScreen);
    loadOnce();
    EXPECT_EQ(control.picture().size, QSize(40, 20));
    EXPECT_EQ(control.picture().visible, QRect(0, 0, 40, 20));
    EXPECT_EQ(control.pictureOrigin(), QPoint(0, 5));
}

} // namespace
