#pragma once

#include <QCursor>
#include <QObject>

#include <memory>

class QDialog;
class QWidget;

namespace platform {

struct CursorMasks;

// What the widgets need of the display system, which they do not include themselves: the host's back-ends implement
// it (makeWindowSystem() in platform/host) and the Application holds the one the program runs on.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // Tells the window manager what a dialog window may have: a caption bar and a border, moving, and nothing else.
    // Qt's window flags cannot say this: they always add resizing and leave the decorations to the window manager.
    virtual void setDialogDecorationHints(QWidget& window) = 0;

    // Keeps a box that opens over the program's own windows above them and answerable; made before the box shows,
    // kept until it has closed (nullptr when nothing need be held).
    virtual std::unique_ptr<QObject> keepBoxOnTop(QDialog& box) = 0;

    // Called before a shown window hides: returns once the display is done
    // with the window's frames, where hiding it earlier would harm.
    virtual void waitForLastFrame(QWidget& window) = 0;

    // A monochrome pointer as this display can draw it.
    virtual QCursor makeCursor(const CursorMasks& masks) = 0;
};

} // namespace platform
