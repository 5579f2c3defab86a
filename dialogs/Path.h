#pragma once

#include "platform/widgets/Form.h"

#include "ui_TFormPath.h"

#include <string>

// The folder chooser: a folder list, a drive list and, beside them, the
// pictures of the open folder that the saver would show from it (by the
// settings' "Mask"; the folder's own files, never those of its subfolders). "Vybrat" hands the open folder to the settings
// dialog's folder label; "Storno" hands nothing back. The settings dialog sets
// the folder list's folder before it shows the chooser.
class TFormPath : public platform::Form {
    Q_OBJECT

public:
    explicit TFormPath(QWidget* parent = nullptr);

    Ui::TFormPath ui;

protected:
    void FormShow() override;

private:
    void ButtonOKClick();
    void ButtonCancelClick();

    // The file list's mask in the window's description, for a settings file without "Mask".
    std::string designMask_;
};

extern TFormPath* FormPath;
