#include "tests/saver/SaverFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeySequence>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace {

// The real error box over the saver, as a user meets it.
class SaverErrorBox : public SaverFixture {
protected:
    SaverErrorBox()
    {
        // A saver that an earlier test ended told the application to quit,
        // which would end the box's loop at once; the application's own loop
        // forgets that when it ends.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
    }

    // a.bmp shows, b.bmp is broken: the next tick opens b.bmp's box, and
    // `inBox` runs while it is open.
    void openPictureBox(const std::function<void(QMessageBox& box)>& inBox)
    {
        picture("PICS/a.bmp", 4, 4, qRgb(0, 0xC0, 0));
        std::ofstream(driveC() / "PICS" / "b.bmp", std::ios::binary | std::ios::trunc) << "BMnot a bitmap";
        setting("Path", "C:\\PICS");
        showSaver();
        application->setErrorReporter(nullptr);
        bool ran = false;
        QElapsedTimer sinceShown;
        QTimer watch;
        watch.setInterval(10);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || ran)
                return;
            // The X server hands keys to the box once it is active, when the
            // box has put its focus on its button; on a busy machine this runs
            // before the activation is delivered.
            if (!sinceShown.isValid())
                sinceShown.start();
            if (!box->isActiveWindow() && sinceShown.elapsed() < 20000)
                return;
            EXPECT_TRUE(box->isActiveWindow()) << "the box never became the active window";
            ran = true;
            inBox(*box);
            // Whatever the case left open is answered, so the test goes on.
            if (box->isVisible())
                box->done(QMessageBox::Ok);
        });
        watch.start();
        tick();
        EXPECT_TRUE(ran) << "no box opened";
    }

    // A key as the X server hands it to the box's window.
    static void press(QMessageBox& box, Qt::Key key)
    {
        QTest::keyClick(box.windowHandle(), key);
        QCoreApplication::processEvents();
    }
};

TEST_F(SaverErrorBox, KeysGoToTheBoxNotToTheSaverBehindIt)
{
    const struct {
        Qt::Key key;
        bool closes;
    } cases[] = {
        {Qt::Key_A, false},     {Qt::Key_Shift, false}, {Qt::Key_Left, false},  {Qt::Key_F10, false},
        {Qt::Key_Return, true}, {Qt::Key_Space, true},  {Qt::Key_Escape, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        bool closed = false;
        openPictureBox([&](QMessageBox& box) {
            EXPECT_EQ(box.text(), "Bitmap image is not valid.");
            EXPECT_NE(QWidget::keyboardGrabber(), form) << "the saver behind keeps the keyboard";
            press(box, c.key);
            closed = !box.isVisible();
            EXPECT_FALSE(application->terminated()) << "the key ended the saver";
        });
        EXPECT_EQ(closed, c.closes);
        EXPECT_FALSE(application->terminated());
        EXPECT_EQ(QWidget::keyboardGrabber(), form) << "the saver takes the keyboard back";
        EXPECT_TRUE(form->isVisible());
    }
}

TEST_F(SaverErrorBox, ABoxOverTheFullScreenWindowBypassesTheWindowManagerToo)
{
    openPictureBox([](QMessageBox& box) {
        EXPECT_TRUE(box.windowFlags().testFlag(Qt::X11BypassWindowManagerHint))
            << "a window manager would stack it under the saver";
    });
}

} // namespace
