#include "dialogs/Info.h"

TFormInfo* FormInfo = nullptr;

TFormInfo::TFormInfo(QWidget* parent) : platform::Form(parent)
{
    ui.setupUi(this);
    setClientSize(298, 198);
}
