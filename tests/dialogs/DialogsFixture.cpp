#include "tests/dialogs/DialogsFixture.h"

#include "platform/files/DataRootSetup.h"

#include <QCoreApplication>
#include <QTest>

#include <fstream>
#include <iterator>
#include <sstream>

DialogsFixture::DialogsFixture()
{
    platform::createDataRootIfMissing({});
    application = std::make_unique<platform::Application>("screensa");
    application->setErrorReporter(&errors);
    makeForms();
}

void DialogsFixture::makeForms()
{
    forms.reset();
    forms.emplace();
    setup = &forms->setup();
    info = &forms->info();
}

DialogsFixture::~DialogsFixture()
{
    SetupSettings.reset();
    forms.reset();
    application.reset();
}

std::filesystem::path DialogsFixture::settingsPath() const
{
    return dataRoot.root() / "drive_c" / "WINDOWS" / "VAZOVOZ.INI";
}

void DialogsFixture::writeSettings(const std::string& text) const
{
    std::ofstream(settingsPath(), std::ios::binary | std::ios::trunc) << text;
}

std::string DialogsFixture::readSettings() const
{
    std::ifstream in(settingsPath(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> DialogsFixture::settingsLines() const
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

TFormSetup& DialogsFixture::showSetup()
{
    setup->show();
    setup->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(setup));
    return *setup;
}
