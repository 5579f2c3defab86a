/*
 * Builds and takes down the program for a test in the order its parts depend on each other: data
 * root, Application, windows. The settings helpers pass straight to the data root, so they work
 * before the Application is there.
 */
#include "tests/support/ProgramFixture.h"

#include "platform/files/DataRootSetup.h"
#include "platform/host/ScreenTakeover.h"
#include "tests/support/SettingsText.h"

#include <QTest>

#include <gtest/gtest.h>

namespace testing_support {

// The members are made before this body runs, so dataRoot already points to the temporary folder
// and the user's own data is not touched.
ProgramFixture::ProgramFixture() { platform::createDataRootIfMissing({}); }

ProgramFixture::~ProgramFixture() { endProgram(); }

void ProgramFixture::startApplication()
{
    application = std::make_unique<platform::Application>("screensa", platform::makeWindowSystem());
    // The Application gets the address of errors, which is declared before it and so outlives it.
    application->setErrorReporter(&errors);
}

void ProgramFixture::makeForms()
{
    forms.reset();
    forms.emplace();
}

void ProgramFixture::endProgram()
{
    // Windows must go while the Application is still there. A second call finds everything empty
    // and does nothing, so a test may end the program before the destructor does.
    SetupSettings.reset();
    forms.reset();
    application.reset();
}

TFormSetup& ProgramFixture::showSetup()
{
    // makeForms() must have run: forms is dereferenced unchecked.
    showActive(forms->setup());
    return forms->setup();
}

void ProgramFixture::showActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

std::filesystem::path ProgramFixture::driveC() const { return dataRoot.root() / "drive_c"; }

std::filesystem::path ProgramFixture::settingsPath() const { return dataRoot.settingsFile(); }

void ProgramFixture::writeSettings(const std::string& text) const { dataRoot.writeSettings(text); }

void ProgramFixture::setting(const std::string& key, const std::string& value) const
{
    dataRoot.addSetting(key, value);
}

std::string ProgramFixture::readSettings() const { return dataRoot.readSettings(); }

std::vector<std::string> ProgramFixture::settingsLines() const
{
    return testing_support::settingsLines(readSettings());
}

} // namespace testing_support
