#pragma once

#include "platform/widgets/Form.h"

#include "ui_TFormInfo.h"

class TFormInfo : public platform::Form {
    Q_OBJECT

public:
    explicit TFormInfo(QWidget* parent = nullptr);

    Ui::TFormInfo ui;
};

extern TFormInfo* FormInfo;
