#pragma once

class QWidget;

namespace platform {

// Tells the window manager what a dialog window may have: a caption bar and a
// border, moving, and nothing else (no window menu, no minimise, maximise or
// close box, no resizing), through the Motif hints. Qt's window flags cannot
// say this: they always add resizing and leave the decorations to the window
// manager. Does nothing on other platforms (the offscreen one of the tests).
void setDialogDecorationHints(QWidget& window);

} // namespace platform
