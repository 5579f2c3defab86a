#include "tests/dialogs/DialogsFixture.h"

#include "platform/files/DataRootSetup.h"

#include <QCoreApplication>
#include <QTest>

DialogsFixture::DialogsFixture()
{
    platform::createDataRootIfMissing({});
    application = std::make_unique<platform::Application>("screensa");
    application->setErrorReporter(&errors);
    setup = std::make_unique<TFormSetup>();
    FormSetup = setup.get();
    info = std::make_unique<TFormInfo>();
    FormInfo = info.get();
}

DialogsFixture::~DialogsFixture()
{
    FormInfo = nullptr;
    FormSetup = nullptr;
    SetupSettings.reset();
    info.reset();
    setup.reset();
    application.reset();
}

TFormSetup& DialogsFixture::showSetup()
{
    setup->show();
    setup->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(setup.get()));
    return *setup;
}
