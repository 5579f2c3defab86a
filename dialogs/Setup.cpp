#include "dialogs/Setup.h"

TFormSetup* FormSetup = nullptr;

TFormSetup::TFormSetup(QWidget* parent) : platform::Form(parent)
{
    ui.setupUi(this);
    setClientSize(297, 186);
}
