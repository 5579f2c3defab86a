/*
 * Links the lists so that a chosen drive reaches the folder list and a chosen folder the file
 * list. OK writes the open folder directly into the settings dialog's label, so FormSetup must
 * exist by then.
 */
#include "dialogs/Path.h"

#include "dialogs/Setup.h"
#include "settings/SaverSettings.h"
#include "platform/widgets/Handler.h"

#include <QIcon>

TFormPath* FormPath = nullptr;

TFormPath::TFormPath(QWidget* parent) : platform::Form(parent)
{
    // Before the controls are made, so that each is made in its font once.
    setFont(platform::designFont(11));
    ui.setupUi(this);
    // Taken before FormShow replaces the list's mask, so that later shows still have the design's
    // own mask to fall back on.
    designMask_ = ui.FileListBox1->mask().toStdString();
    setBorderStyle(platform::BorderStyle::Single);
    setClientSize(314, 178);
    setCentredOnFirstShow(true);
    setWindowIcon(QIcon(QStringLiteral(":/icons/MAINICON.ico")));

    ui.DirList->setFileList(ui.FileListBox1);
    ui.DriveComboBox1->setDirList(ui.DirList);

    connect(ui.ButtonOK, &QPushButton::clicked, this, platform::handler(this, &TFormPath::ButtonOKClick));
    connect(ui.ButtonCancel, &QPushButton::clicked, this, platform::handler(this, &TFormPath::ButtonCancelClick));
}

void TFormPath::FormShow()
{
    const settings::SaverSettings saverSettings;
    ui.FileListBox1->setMask(QString::fromStdString(saverSettings.readMask(designMask_)));
}

void TFormPath::ButtonOKClick()
{
    FormSetup->ui.LabelPath->setText(QString::fromStdString(ui.DirList->folderText()));
    closeForm();
}

void TFormPath::ButtonCancelClick() { closeForm(); }
