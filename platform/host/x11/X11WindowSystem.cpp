#include "platform/host/x11/X11WindowSystem.h"

#include "platform/host/x11/BoxAboveBypassing.h"
#include "platform/host/x11/DecorationHints.h"
#include "platform/widgets/CursorTable.h"

namespace platform {

void X11WindowSystem::setDialogDecorationHints(QWidget& window) { platform::setDialogDecorationHints(window); }

std::unique_ptr<QObject> X11WindowSystem::keepBoxOnTop(QDialog& box)
{
    return std::make_unique<BoxAboveBypassing>(box);
}

QCursor X11WindowSystem::makeCursor(const CursorMasks& masks) { return maskCursor(masks); }

} // namespace platform
