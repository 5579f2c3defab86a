/*
 * Moves the settings between the file and the dialog's controls. FormShow opens the settings and
 * fills the controls; the handlers then change only the controls, and ButtonZavritClick writes
 * them all back in one go. The folder chooser and the About box are reached through the global
 * pointers FormPath and FormInfo, which must be set before their buttons are used.
 */
#include "dialogs/Setup.h"

#include "dialogs/Info.h"
#include "dialogs/Path.h"
#include "platform/base/Regional.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Handler.h"

#include <string>

TFormSetup* FormSetup = nullptr;
std::unique_ptr<settings::SaverSettings> SetupSettings;

TFormSetup::TFormSetup(QWidget* parent) : platform::Form(parent), ColorDialog(this)
{
    // Before the controls are made, so that each is made in its font once.
    setFont(platform::designFont(11));
    ui.setupUi(this);
    setBorderStyle(platform::BorderStyle::Dialog);
    setClientSize(297, 186);
    setCentredOnFirstShow(true);
    ui.Label1->setFocusControl(ui.ButtonBarva);
    ui.Label2->setFocusControl(ui.ButtonPath);
    ui.ButtonCancel->setFocus();

    connect(ui.PanelBarva, &platform::Panel::clicked, this, platform::handler(this, &TFormSetup::PanelBarvaClick));
    connect(ui.ButtonBarva, &QPushButton::clicked, this, platform::handler(this, &TFormSetup::PanelBarvaClick));
    connect(ui.ButtonPath, &QPushButton::clicked, this, platform::handler(this, &TFormSetup::ButtonPathClick));
    connect(ui.ButtonInformace, &QPushButton::clicked, this,
            platform::handler(this, &TFormSetup::ButtonInformaceClick));
    connect(ui.ButtonZavrit, &QPushButton::clicked, this, platform::handler(this, &TFormSetup::ButtonZavritClick));
    connect(ui.ButtonCancel, &QPushButton::clicked, this, platform::handler(this, &TFormSetup::ButtonCancelClick));
}

void TFormSetup::FormShow()
{
    // A new object for each show, so the values are read afresh and edits dropped by an earlier
    // cancel do not come back.
    SetupSettings = std::make_unique<settings::SaverSettings>();
    ui.PanelBarva->setColour(SetupSettings->readColour());
    ui.LabelPath->setText(QString::fromStdString(SetupSettings->readPath()));
    ui.SpinEditDelay->setValue(SetupSettings->readDelay());
    ui.CheckBoxCas->setChecked(SetupSettings->readClock());
}

void TFormSetup::PanelBarvaClick()
{
    ColorDialog.setColor(ui.PanelBarva->colour());
    // When the colour dialog is cancelled, the panel keeps its colour.
    if (ColorDialog.execute())
        ui.PanelBarva->setColour(ColorDialog.color());
}

void TFormSetup::ButtonPathClick()
{
    // A folder or drive that is not there raises here, so the chooser stays shut.
    FormPath->ui.DirList->setFolderText(ui.LabelPath->text().toStdString());
    // Nothing is read back here: the chooser's OK handler sets LabelPath itself.
    FormPath->showModal();
}

void TFormSetup::ButtonInformaceClick() { FormInfo->showModal(); }

void TFormSetup::ButtonZavritClick()
{
    // Needs the object made by FormShow, and is called before the first write.
    const auto save = SetupSettings->beginSave();
    SetupSettings->writeColour(ui.PanelBarva->colour());
    SetupSettings->writeDelay(ui.SpinEditDelay->value());
    SetupSettings->writePath(ui.LabelPath->text().toStdString());
    SetupSettings->writeClock(ui.CheckBoxCas->isChecked());
    SetupSettings->writeLastUpdate(platform::LocalDateTime::now(), platform::Application::current().regional());
    SetupSettings.reset();
    closeForm();
}

// Writes nothing; SetupSettings stays as it is until the next show replaces it.
void TFormSetup::ButtonCancelClick() { closeForm(); }
