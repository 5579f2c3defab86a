/*
 * Drives a saver window inside the test process: it writes bitmaps below drive C, shows the window
 * and runs the Qt event loop by hand until the listing and the decoding are done. showSaver has to
 * come first, because it sets form, which waitForLoad, tick, screen and shownFile dereference.
 * showSaver and tick both end in waitForLoad, so a test can look at the window straight after
 * either.
 */
#include "tests/saver/SaverFixture.h"

#include "tests/support/Bitmaps.h"
#include "tests/support/Components.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include <chrono>

using testing_support::component;

SaverFixture::SaverFixture() { startApplication(); }

void SaverFixture::picture(const std::filesystem::path& relative, int width, int height,
                           const std::function<QRgb(int x, int y)>& colour)
{
    // A 24-bit bitmap has no alpha, so the top byte is masked off: 0xFF00C000 is passed on as
    // 0x00C000.
    testing_support::writeFile(driveC() / relative, testing_support::bmp24(width, height, [&](int x, int y) {
                                   return colour(x, y) & 0xFFFFFFu;
                               }));
}

void SaverFixture::picture(const std::filesystem::path& relative, int width, int height, QRgb colour)
{
    picture(relative, width, height, [colour](int, int) { return colour; });
}

TFormMain& SaverFixture::showSaver(const settings::SettingsOverrides& overrides)
{
    makeForms();
    form = &forms->main();
    form->showSaver({}, overrides);
    QCoreApplication::processEvents();
    waitForLoad();
    return *form;
}

void SaverFixture::waitForLoad()
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    const auto busy = [this] {
        return component<platform::FileListBox>(*form, "FileList")->choosing() ||
               component<platform::PictureControl>(*form, "Image")->loading();
    };
    while (busy() && std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // A failed ASSERT returns from this function only; showSaver and tick still go back to the
    // test, which then runs on.
    ASSERT_FALSE(busy()) << "the listing or a picture's load did not end";
    QCoreApplication::processEvents();
}

void SaverFixture::tick()
{
    emit component<platform::Timer>(*form, "Timer")->tick();
    waitForLoad();
}

QImage SaverFixture::screen() { return form->grab().toImage().convertToFormat(QImage::Format_RGB32); }

QSize SaverFixture::saverScreenSize() { return QGuiApplication::primaryScreen()->geometry().size(); }

std::string SaverFixture::shownFile() const
{
    return component<platform::PictureControl>(*form, "Image")->hasPicture()
               ? component<platform::PictureControl>(*form, "Image")->fileName()
               : std::string();
}
