#pragma once

#include "platform/widgets/WindowSystem.h"

namespace platform {

// The widgets' display needs in a Wayland session: the compositor draws the decorations, a box stays above the
// window that raised it as its child, a window hides once Qt has handled its last frame, and pointers are pictures.
class WaylandWindowSystem : public WindowSystem {
public:
    void setDialogDecorationHints(QWidget& window) override;
    std::unique_ptr<QObject> keepBoxOnTop(QDialog& box) override;
    void waitForLastFrame(QWidget& window) override;
    QCursor makeCursor(const CursorMasks& masks) override;
};

} // namespace platform
