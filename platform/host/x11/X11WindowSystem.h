#pragma once

#include "platform/widgets/WindowSystem.h"

namespace platform {

// The widgets' display needs on an X server: the Motif hints, and boxes that
// bypass the window manager over the saver's windows that do.
class X11WindowSystem : public WindowSystem {
public:
    void setDialogDecorationHints(QWidget& window) override;
    std::unique_ptr<QObject> keepBoxOnTop(QDialog& box) override;
};

} // namespace platform
