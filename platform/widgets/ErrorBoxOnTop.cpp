#include "platform/widgets/ErrorBoxOnTop.h"

#include "platform/widgets/WindowSystem.h"

#include <QDialog>
#include <QWindow>

namespace platform {

BoxOnTop::BoxOnTop(QDialog& box, WindowSystem* system) : box_(box)
{
    if (system)
        onTop_ = system->keepBoxOnTop(box);
    keyboardHolder_ = QWidget::keyboardGrabber();
    // Released for the box: keys then go to the box's focused button, which
    // answers Return and Space, and the box, which answers Esc.
    if (keyboardHolder_)
        keyboardHolder_->releaseKeyboard();
}

BoxOnTop::~BoxOnTop()
{
    // The box lets the keyboard go before its holder takes it back: an
    // ungrab after the holder's grab would end that one too.
    onTop_.reset();
    if (QWindow* window = box_.windowHandle())
        window->setKeyboardGrabEnabled(false);
    if (keyboardHolder_ && keyboardHolder_->isVisible())
        keyboardHolder_->grabKeyboard();
}

} // namespace platform
