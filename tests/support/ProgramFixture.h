#pragma once

#include "app/ProgramForms.h"
#include "platform/widgets/Application.h"
#include "tests/support/ErrorRecorder.h"
#include "tests/support/TempFolder.h"

#include <QWidget>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// The program as its runs make it, on a data root of the test's own: the
// data root (drive C with its WINDOWS folder) is made at once; the
// Application, with errors recorded instead of shown, and the four windows
// come when the test asks, so that it can shape the drive table first.
// The dialog, chooser and saver fixtures and the saver benchmark build on it.
class ProgramFixture {
public:
    ProgramFixture();
    ~ProgramFixture();
    ProgramFixture(const ProgramFixture&) = delete;
    ProgramFixture& operator=(const ProgramFixture&) = delete;

    // The Application, reporting to errors; it reads the drive table as it
    // is made, so a test shapes the table first.
    void startApplication();
    // The program's windows afresh, with their design values.
    void makeForms();
    // The settings dialog's open file, the windows and the Application go,
    // in that order; the destructor does it too.
    void endProgram();

    // Shows the settings dialog (its show handler reads the settings file)
    // and makes it the active window.
    TFormSetup& showSetup();
    // Shows the window and waits until it is the active one.
    static void showActive(QWidget& window);

    std::filesystem::path driveC() const;
    // VAZOVOZ.INI in drive C's WINDOWS folder.
    std::filesystem::path settingsPath() const;
    void writeSettings(const std::string& text) const;
    // Adds key=value to the settings file, starting it with [Setup] when
    // there is none yet.
    void setting(const std::string& key, const std::string& value) const;
    std::string readSettings() const;
    // The file's lines without their line ends.
    std::vector<std::string> settingsLines() const;

    TempDataRoot dataRoot;
    ErrorRecorder errors;
    std::unique_ptr<platform::Application> application;
    std::optional<ProgramForms> forms;
};

} // namespace testing_support
