#pragma once

class QWidget;

namespace platform {

// Tells the window manager, through the Motif hints, that a dialog has a caption bar, border and moving and
// nothing else (no window menu, minimise, maximise or close box, no resizing). Nothing off the X server.
void setDialogDecorationHints(QWidget& window);

} // namespace platform
