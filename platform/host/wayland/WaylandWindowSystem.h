#pragma once

#include "platform/widgets/WindowSystem.h"

namespace platform {

// The widgets' display needs in a Wayland session: the compositor draws the
// decorations, and a box stays above the window that raised it as its child.
class WaylandWindowSystem : public WindowSystem {
public:
    void setDialogDecorationHints(QWidget& window) override;
    std::unique_ptr<QObject> keepBoxOnTop(QDialog& box) override;
};

} // namespace platform
