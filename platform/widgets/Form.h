#pragma once

#include <QFont>
#include <QWidget>

class QEventLoop;

namespace platform {

enum class ModalResult { None = 0, Ok = 1, Cancel = 2 };

enum class BorderStyle {
    None,   // no caption, no border
    Single, // caption bar, thin fixed border
    Dialog, // caption bar, dialog frame, no minimise or maximise box
};

// The font the windows are designed in: Arial, bold, a character height in pixels.
QFont designFont(int pixelHeight, bool bold = true);

// The program's windows: a show handler before the window comes up, modal showing that disables the others, borders
// without icons, the old centring. A captioned window is a dialog to the window manager, over its opener, and
// cannot be minimised: the old windows had no minimise box.
class Form : public QWidget {
    Q_OBJECT

public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    // Shows the window modally and returns when it is closed.
    ModalResult showModal();
    // Closes the window; for a modal window the result is Cancel.
    void closeForm();
    bool isModal() const { return modalLoop_ != nullptr; }

protected:
    // The show handler, run (through the error guard) before each showing.
    virtual void FormShow() {}

    void setBorderStyle(BorderStyle style);
    // Fixes the client area's size (the window's frame comes on top of it).
    void setClientSize(int width, int height);
    // Centres on the screen the first time the window is shown; later showings leave it where it was.
    void setCentredOnFirstShow(bool centred) { centreOnFirstShow_ = centred; }
    // left = max(0, (screen width - window width) div 2), top likewise.
    void centreOnScreen();

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool hasCaption() const { return borderStyle_ != BorderStyle::None; }

    BorderStyle borderStyle_ = BorderStyle::None;
    QEventLoop* modalLoop_ = nullptr;
    ModalResult modalResult_ = ModalResult::None;
    bool centreOnFirstShow_ = false;
    bool shownBefore_ = false;
};

} // namespace platform
