#pragma once

#include "settings/SettingsOverrides.h"
#include "tests/support/ProgramFixture.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

// A saver window on a data root of the test's own: drive C is a temporary
// folder, the settings file lives in its WINDOWS folder, errors are recorded.
class SaverFixture : public ::testing::Test, public testing_support::ProgramFixture {
protected:
    SaverFixture();

    // A 24-bit bitmap below drive C whose pixel (x, y) has the given colour.
    void picture(const std::filesystem::path& relative, int width, int height,
                 const std::function<QRgb(int x, int y)>& colour);
    void picture(const std::filesystem::path& relative, int width, int height, QRgb colour);

    // Makes the program's windows afresh and shows the saver window as the
    // saver run does (with the command line's overrides), and waits for the listing and the first picture.
    TFormMain& showSaver(const settings::SettingsOverrides& overrides = {});
    // Processes events until the folder is listed and no picture is loading.
    void waitForLoad();
    // One tick of the slideshow timer, and its picture's decode.
    void tick();
    // What the window shows now, one pixel per screen pixel.
    QImage screen();
    static QSize saverScreenSize();
    std::string shownFile() const;

    TFormMain* form = nullptr; // the saver window of forms
};
