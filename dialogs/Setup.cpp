/*
 * Carries four settings between the settings store and the dialog's controls, which hold the edits
 * until they are saved. FormShow opens a new SetupSettings and fills the controls from it, so it
 * must run before the save handler, which uses that object. The colour and folder handlers change
 * only what the controls show; ButtonZavritClick reads the controls back and writes them.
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
    // Creates the controls, so every use of a ui_ pointer has to come after it.
    ui_.setupUi(this);
    setBorderStyle(platform::BorderStyle::Dialog);
    setClientSize(297, 186);
    setCentredOnFirstShow(true);
    ui_.Label1->setFocusControl(ui_.ButtonBarva);
    ui_.Label2->setFocusControl(ui_.ButtonPath);
    ui_.ButtonCancel->setFocus();

    // The panel and the button beside it share one handler, so a click on either opens the colour
    // dialog.
    connect(ui_.PanelBarva, &platform::Panel::clicked, this, platform::handler(this, &TFormSetup::PanelBarvaClick));
    connect(ui_.ButtonBarva, &QPushButton::clicked, this, platform::handler(this, &TFormSetup::PanelBarvaClick));
    connect(ui_.ButtonPath, &QPushButton::clicked, this, platform::handler(this, &TFormSetup::ButtonPathClick));
    connect(ui_.ButtonInformace, &QPushButton::clicked, this,
            platform::handler(this, &TFormSetup::ButtonInformaceClick));
    connect(ui_.ButtonZavrit, &QPushButton::clicked, this, platform::handler(this, &TFormSetup::ButtonZavritClick));
    connect(ui_.ButtonCancel, &QPushButton::clicked, this, platform::handler(this, &TFormSetup::ButtonCancelClick));
}

void TFormSetup::FormShow()
{
    // After a cancel the previous object is still here; this assignment replaces it, so each show
    // reads the settings afresh and drops edits left in the controls.
    SetupSettings = std::make_unique<settings::SaverSettings>();
    ui_.PanelBarva->setColour(SetupSettings->readColour());
    ui_.LabelPath->setText(QString::fromStdString(SetupSettings->readPath()));
    ui_.SpinEditDelay->setValue(SetupSettings->readDelay());
    ui_.CheckBoxCas->setChecked(SetupSettings->readClock());
}

void TFormSetup::PanelBarvaClick()
{
    // Starts from the colour shown rather than the stored one, so a second visit continues from an
    // unsaved pick.
    ColorDialog.setColor(ui_.PanelBarva->colour());
    if (ColorDialog.execute())
        ui_.PanelBarva->setColour(ColorDialog.color());
}

void TFormSetup::ButtonPathClick()
{
    // A folder or drive that is not there raises here, so the chooser stays shut.
    FormPath->ui_.DirList->setFolderText(ui_.LabelPath->text().toStdString());
    // Nothing is read back here, because the chooser puts its result into LabelPath itself.
    FormPath->showModal();
}

void TFormSetup::ButtonInformaceClick() { FormInfo->showModal(); }

void TFormSetup::ButtonZavritClick()
{
    const auto save = SetupSettings->beginSave();
    SetupSettings->writeColour(ui_.PanelBarva->colour());
    SetupSettings->writeDelay(ui_.SpinEditDelay->value());
    SetupSettings->writePath(ui_.LabelPath->text().toStdString());
    SetupSettings->writeClock(ui_.CheckBoxCas->isChecked());
    SetupSettings->writeLastUpdate(platform::LocalDateTime::now(), platform::Application::current().regional());
    SetupSettings.reset();
    closeForm();
}

void TFormSetup::ButtonCancelClick() { closeForm(); }
