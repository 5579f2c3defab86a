#include "tests/dialogs/DialogsFixture.h"

#include "platform/files/DataRootSetup.h"

#include <QCoreApplication>
#include <QTest>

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

TFormSetup& DialogsFixture::showSetup()
{
    setup->show();
    setup->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(setup));
    return *setup;
}
