#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

class QDialog;
class QWidget;

namespace platform {

class WindowSystem;

// Keeps a box over the program's windows answerable from before it shows until it has closed: the display keeps it
// on top (WindowSystem::keepBoxOnTop), and the keyboard's holder (the running saver) lends it the keyboard.
class BoxOnTop {
public:
    // system: nullptr when the Application has none (a test's offscreen widgets).
    BoxOnTop(QDialog& box, WindowSystem* system);
    ~BoxOnTop();
    BoxOnTop(const BoxOnTop&) = delete;
    BoxOnTop& operator=(const BoxOnTop&) = delete;

private:
    QDialog& box_;
    std::unique_ptr<QObject> onTop_;
    QPointer<QWidget> keyboardHolder_;
};

} // namespace platform
