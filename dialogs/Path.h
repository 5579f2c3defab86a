#pragma once

#include "platform/widgets/Form.h"

#include "ui_TFormPath.h"

class TFormPath : public platform::Form {
    Q_OBJECT

public:
    explicit TFormPath(QWidget* parent = nullptr);

    Ui::TFormPath ui;
};

extern TFormPath* FormPath;
