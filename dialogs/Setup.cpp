#include "dialogs/Setup.h"

#include "dialogs/Info.h"
#include "dialogs/Path.h"
#include "platform/base/Regional.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Handler.h"
#include "settings/LastUpdate.h"
#include "settings/SettingsKeys.h"

#include <string>

TFormSetup* FormSetup = nullptr;
std::unique_ptr<settings::SettingsFile> SetupSettings;

TFormSetup::TFormSetup(QWidget* parent) : platform::Form(parent), ColorDialog(this)
{
    ui.setupUi(this);
    setBorderStyle(platform::BorderStyle::Dialog);
    setClientSize(297, 186);
    setCentredOnFirstShow(true);
    setFont(platform::designFont(11));
    ui.Label1->setFocusControl(ui.ButtonBarva);
    ui.Label2->setFocusControl(ui.ButtonPath);
    ui.ButtonCancel->setFocus();

    connect(ui.PanelBarva, &platform::Panel::clicked, this, platform::handler(this, &TFormSetup::PanelBarvaClick));
    connect(ui.ButtonBarva, &QPushButton::clicked, this, platform::handler(this, &TFormSetup::PanelBarvaClick));
    connect(ui.ButtonPath, &QPushButton::clicked, this, platform::handler(this, &TFormSetup::ButtonPathClick));
    connect(ui.ButtonInformace, &QPushButton::clicked, this, platform::handler(this, &TFormSetup::ButtonInformaceClick));
    connect(ui.ButtonZavrit, &QPushButton::clicked, this, platform::handler(this, &TFormSetup::ButtonZavritClick));
    connect(ui.ButtonCancel, &QPushButton::clicked, this, platform::handler(this, &TFormSetup::ButtonCancelClick));
}

void TFormSetup::FormShow()
{
    using namespace settings;
    SetupSettings = std::make_unique<SettingsFile>(std::string(SettingsFileName));
    ui.PanelBarva->setColour(SetupSettings->readInteger(SectionSetup, KeyBackGround, DefaultBackGround));
    ui.LabelPath->setText(QString::fromStdString(SetupSettings->readString(SectionSetup, KeyPath, DefaultPath)));
    ui.SpinEditDelay->setValue(SetupSettings->readInteger(SectionSetup, KeyDelay, DefaultDelay));
    ui.CheckBoxCas->setChecked(SetupSettings->readBool(SectionSetup, KeyTime, DefaultTime));
}

void TFormSetup::PanelBarvaClick()
{
    ColorDialog.setColor(ui.PanelBarva->colour());
    if (ColorDialog.execute())
        ui.PanelBarva->setColour(ColorDialog.color());
}

void TFormSetup::ButtonPathClick()
{
    // A folder or drive that is not there raises here, so the chooser stays shut.
    FormPath->ui.DirList->setFolderText(ui.LabelPath->text().toStdString());
    FormPath->showModal();
}

void TFormSetup::ButtonInformaceClick() { FormInfo->showModal(); }

void TFormSetup::ButtonZavritClick()
{
    using namespace settings;
    const auto save = SetupSettings->beginSave();
    SetupSettings->writeInteger(SectionSetup, KeyBackGround, ui.PanelBarva->colour());
    SetupSettings->writeInteger(SectionSetup, KeyDelay, ui.SpinEditDelay->value());
    SetupSettings->writeString(SectionSetup, KeyPath, ui.LabelPath->text().toStdString());
    SetupSettings->writeBool(SectionSetup, KeyTime, ui.CheckBoxCas->isChecked());
    const auto& regional = platform::Application::current().regional();
    SetupSettings->writeString(SectionSetup, KeyLastUpdate, lastUpdateText(platform::LocalDateTime::now(), regional));
    SetupSettings.reset();
    closeForm();
}

void TFormSetup::ButtonCancelClick() { closeForm(); }
