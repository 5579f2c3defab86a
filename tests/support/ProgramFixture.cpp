#include "tests/support/ProgramFixture.h"

#include "platform/files/DataRootSetup.h"

#include <QTest>

#include <gtest/gtest.h>

#include <sstream>

namespace testing_support {

ProgramFixture::ProgramFixture() { platform::createDataRootIfMissing({}); }

ProgramFixture::~ProgramFixture() { endProgram(); }

void ProgramFixture::startApplication()
{
    application = std::make_unique<platform::Application>("screensa");
    application->setErrorReporter(&errors);
}

void ProgramFixture::makeForms()
{
    forms.reset();
    forms.emplace();
}

void ProgramFixture::endProgram()
{
    SetupSettings.reset();
    forms.reset();
    application.reset();
}

TFormSetup& ProgramFixture::showSetup()
{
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

std::filesystem::path ProgramFixture::settingsPath() const { return driveC() / "WINDOWS" / "VAZOVOZ.INI"; }

void ProgramFixture::writeSettings(const std::string& text) const { writeFile(settingsPath(), text); }

void ProgramFixture::setting(const std::string& key, const std::string& value) const
{
    std::string text = readSettings();
    if (text.empty())
        text = "[Setup]\r\n";
    writeSettings(text + key + "=" + value + "\r\n");
}

std::string ProgramFixture::readSettings() const { return readFile(settingsPath()); }

std::vector<std::string> ProgramFixture::settingsLines() const
{
    std::vector<std::string> lines;
    std::istringstream in(readSettings());
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

} // namespace testing_support
