#pragma once

#include "platform/widgets/Form.h"

#include "ui_TFormPath.h"

#include <string>

// The folder chooser: folder and drive lists, and the open folder's own pictures by the settings' "Mask". "Vybrat"
// hands the folder to the settings dialog's folder label; "Storno" hands nothing back.
class TFormPath : public platform::Form {
    Q_OBJECT

public:
    explicit TFormPath(QWidget* parent = nullptr);

protected:
    void FormShow() override;

private:
    // The settings dialog sets the folder list's folder before it shows the chooser.
    friend class TFormSetup;
    Ui::TFormPath ui_;

    void ButtonOKClick();
    void ButtonCancelClick();

    // The file list's mask in the window's description, for a settings file without "Mask".
    std::string designMask_;
};

extern TFormPath* FormPath;
