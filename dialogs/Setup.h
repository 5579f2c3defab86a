#pragma once

#include "platform/widgets/Form.h"

#include "ui_TFormSetup.h"

class TFormSetup : public platform::Form {
    Q_OBJECT

public:
    explicit TFormSetup(QWidget* parent = nullptr);

    Ui::TFormSetup ui;
};

extern TFormSetup* FormSetup;
