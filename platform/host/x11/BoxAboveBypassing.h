#pragma once

#include "platform/host/x11/KeyboardGrab.h"

#include <QObject>

class QDialog;
class QWidget;

namespace platform {

// A window that bypasses the window manager (the saver's full-screen window and its covers) stands above
// all the manager stacks, so a box opened over one bypasses it too, to come up above and take the keyboard.
class BoxAboveBypassing : public QObject {
    Q_OBJECT

public:
    explicit BoxAboveBypassing(QDialog& box);
    ~BoxAboveBypassing() override;
    BoxAboveBypassing(const BoxAboveBypassing&) = delete;
    BoxAboveBypassing& operator=(const BoxAboveBypassing&) = delete;

    // Whether a window of the program other than `except` bypasses the window manager and is shown.
    static bool bypassingWindowShown(const QWidget* except);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QDialog& box_;
    bool aboveBypassing_ = false;
    KeyboardGrab keyboard_;
};

} // namespace platform
