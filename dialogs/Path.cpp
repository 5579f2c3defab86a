/*
 * Links three lists, drives to folders and folders to files, so that the user can look through the
 * disk for a folder. The file list takes its mask from the settings each time the window shows;
 * the folder itself leaves the window only when the OK button is pressed.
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
    ui_.setupUi(this);
    // Read now, since FormShow later puts the settings' mask over it.
    designMask_ = ui_.FileListBox1->mask().toStdString();
    setBorderStyle(platform::BorderStyle::Single);
    setClientSize(314, 178);
    setCentredOnFirstShow(true);
    setWindowIcon(QIcon(QStringLiteral(":/icons/MAINICON.ico")));

    ui_.DirList->setFileList(ui_.FileListBox1);
    ui_.DriveComboBox1->setDirList(ui_.DirList);

    connect(ui_.ButtonOK, &QPushButton::clicked, this, platform::handler(this, &TFormPath::ButtonOKClick));
    connect(ui_.ButtonCancel, &QPushButton::clicked, this, platform::handler(this, &TFormPath::ButtonCancelClick));
}

void TFormPath::FormShow()
{
    const settings::SaverSettings saverSettings;
    ui_.FileListBox1->setMask(QString::fromStdString(saverSettings.readMask(designMask_)));
}

void TFormPath::ButtonOKClick()
{
    // Needs a live FormSetup, whose label is written directly.
    FormSetup->ui_.LabelPath->setText(QString::fromStdString(ui_.DirList->folderText()));
    closeForm();
}

void TFormPath::ButtonCancelClick() { closeForm(); }
