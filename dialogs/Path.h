#pragma once

#include "platform/widgets/Form.h"

#include "ui_TFormPath.h"

// The folder chooser: a folder list, a drive list and, beside them, the
// bitmaps of the open folder. "Vybrat" hands the open folder to the settings
// dialog's folder label; "Storno" hands nothing back. The settings dialog sets
// the folder list's folder before it shows the chooser.
class TFormPath : public platform::Form {
    Q_OBJECT

public:
    explicit TFormPath(QWidget* parent = nullptr);

    Ui::TFormPath ui;

private:
    void ButtonOKClick();
    void ButtonCancelClick();
};

extern TFormPath* FormPath;
