#include "dialogs/Path.h"

TFormPath* FormPath = nullptr;

TFormPath::TFormPath(QWidget* parent) : platform::Form(parent)
{
    ui.setupUi(this);
    setClientSize(314, 178);
}
