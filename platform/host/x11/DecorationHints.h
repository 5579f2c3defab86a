#pragma once

class QWidget;

namespace platform {

// A dialog window's caption bar, border and moving, and nothing else (no
// window menu, no minimise, maximise or close box, no resizing), told to the
// window manager through the Motif hints. Does nothing off the X server (the
// offscreen platform of the tests).
void setDialogDecorationHints(QWidget& window);

} // namespace platform
