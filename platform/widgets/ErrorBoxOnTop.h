#pragma once

#include "platform/widgets/KeyboardGrab.h"

#include <QObject>
#include <QPointer>

class QDialog;
class QWidget;

namespace platform {

// Keeps a box that opens over the program's own windows answerable.
//
// A window that bypasses the window manager (the saver's full-screen window
// and its covers) stands above every window the manager stacks, so a box
// opened while one shows bypasses the manager too: it then comes up above
// them, and takes the keyboard itself, as they do.
//
// The window that holds the keyboard (the saver takes it while it runs)
// hands it to the box while the box is open and gets it back afterwards, so
// that keys reach the box and not the window behind it.
//
// Made before the box shows, kept until it has closed.
class BoxOnTop : public QObject {
    Q_OBJECT

public:
    explicit BoxOnTop(QDialog& box);
    ~BoxOnTop() override;
    BoxOnTop(const BoxOnTop&) = delete;
    BoxOnTop& operator=(const BoxOnTop&) = delete;

    // Whether a window of the program that bypasses the window manager is
    // shown: the boxes it raises must stand above it.
    static bool bypassingWindowShown(const QWidget* except = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QDialog& box_;
    bool aboveBypassing_ = false;
    QPointer<QWidget> keyboardHolder_;
    KeyboardGrab keyboard_;
};

} // namespace platform
