#pragma once

#include "platform/widgets/WindowSystem.h"

namespace platform {

// The widgets' display needs on an X server: the Motif hints, and boxes that bypass the window manager over the
// saver's windows that do. The server draws Qt's pointer masks and needs no wait before a window hides.
class X11WindowSystem : public WindowSystem {
public:
    void setDialogDecorationHints(QWidget& window) override;
    std::unique_ptr<QObject> keepBoxOnTop(QDialog& box) override;
    void waitForLastFrame(QWidget&) override {}
    QCursor makeCursor(const CursorMasks& masks) override;
};

} // namespace platform
