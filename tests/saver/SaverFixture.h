#pragma once

#include "app/ProgramForms.h"
#include "saver/Main.h"
#include "platform/widgets/Application.h"
#include "tests/support/ErrorRecorder.h"
#include "tests/support/TempFolder.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// A saver window on a data root of the test's own: drive C is a temporary
// folder, the settings file lives in its WINDOWS folder, errors are recorded.
class SaverFixture : public ::testing::Test {
protected:
    SaverFixture();
    ~SaverFixture() override;

    std::filesystem::path driveC() const;
    void setting(const std::string& key, const std::string& value);
    // A 24-bit bitmap below drive C whose pixel (x, y) has the given colour.
    void picture(const std::filesystem::path& relative, int width, int height,
                 const std::function<QRgb(int x, int y)>& colour);
    void picture(const std::filesystem::path& relative, int width, int height, QRgb colour);

    // Makes the program's windows afresh and shows the saver window as the
    // saver run does, and waits for the first picture's decode.
    TFormMain& showSaver();
    // Processes events until no picture is being decoded.
    void waitForLoad();
    // One tick of the slideshow timer, and its picture's decode.
    void tick();
    // What the window shows now, one pixel per screen pixel.
    QImage screen();
    static QSize saverScreenSize();
    std::string shownFile() const;

    testing_support::TempDataRoot dataRoot;
    std::unique_ptr<platform::Application> application;
    testing_support::ErrorRecorder errors;
    std::optional<ProgramForms> forms;
    TFormMain* form = nullptr; // the saver window of forms
};
