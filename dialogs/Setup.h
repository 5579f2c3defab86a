#pragma once

#include "platform/widgets/ColorDialog.h"
#include "platform/widgets/Form.h"
#include "settings/SaverSettings.h"

#include "ui_TFormSetup.h"

#include <memory>

// The settings dialog: loads the four settings when shown, lets the user
// change them, and writes them back with the time of the save.
class TFormSetup : public platform::Form {
    Q_OBJECT

public:
    explicit TFormSetup(QWidget* parent = nullptr);

protected:
    void FormShow() override;

private:
    // The chooser writes its result straight into the folder label.
    friend class TFormPath;
    Ui::TFormSetup ui_;
    platform::ColorDialog ColorDialog;

    void PanelBarvaClick();
    void ButtonPathClick();
    void ButtonInformaceClick();
    void ButtonZavritClick();
    void ButtonCancelClick();
};

extern TFormSetup* FormSetup;

// The settings file the dialog holds open from its show handler until it saves.
extern std::unique_ptr<settings::SaverSettings> SetupSettings;
