#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

class QDialog;
class QWidget;

namespace platform {

class WindowSystem;

// Keeps a box that opens over the program's own windows answerable: the
// display system keeps it above them (WindowSystem::keepBoxOnTop), and the
// window that holds the keyboard (the saver takes it while it runs) hands it
// to the box while the box is open and gets it back afterwards, so that keys
// reach the box and not the window behind it.
//
// Made before the box shows, kept until it has closed.
class BoxOnTop {
public:
    // system: nullptr before the program has one (a box before its windows).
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
