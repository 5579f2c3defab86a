#pragma once

#include "saver/ExitCountdown.h"
#include "saver/ScreenCover.h"
#include "saver/Slideshow.h"
#include "saver/StayOnTop.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/KeyboardGrab.h"
#include "platform/widgets/Timer.h"

#include "ui_TFormMain.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

// Pointer slot of the invisible pointer.
inline constexpr int crHideCursor = 100;

// The saver window: the full-screen slideshow with the credit text, the clock
// and the rules that end it.
class TFormMain : public platform::Form {
    Q_OBJECT

public:
    explicit TFormMain(QWidget* parent = nullptr);
    ~TFormMain() override;

    // Shows the window over the whole screen, above every other window, and
    // takes the keyboard.
    void showSaver();
    // Draws in someone else's window instead (a screen-saver daemon's, a
    // preview, the root window): a child of it that follows its size, leaves
    // the keyboard and the pointer to its owner and ends the program when it
    // goes away. Throws HostWindow::Missing when there is no such window.
    void showInWindow(std::uint32_t host);
    // Ends the run from outside (a daemon's signal, its window gone): the
    // windows leave the screen at once, the message loop ends after the
    // running handler.
    void stopSaver();

    Ui::TFormMain ui;
    platform::Timer Timer;
    platform::Timer TimerTime;

    bool showClock() const { return ShowClock; }
    const Slideshow& slideshow() const { return slideshow_; }
    const ExitCountdown& exitCountdown() const { return exitCountdown_; }

    // The credit text of both credit labels.
    static const QString CreditText;

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void FormCreate();
    void TimerTimer();
    void TimerTimeTimer();
    void FormKeyDown(int key, Qt::KeyboardModifiers shift);
    void ImageMouseMove();
    void FormMouseMove();
    // The next picture of the listing; while a box is open, the next one that loads.
    void showNextPicture();
    void tryNextPicture();
    void ImageLoadFailed(const std::exception_ptr& error);
    void setWindowColour(std::int64_t colour);
    // Every monitor but the primary one gets a cover in the window's colour.
    void coverOtherScreens();

    Slideshow slideshow_;
    ExitCountdown exitCountdown_;
    bool ShowClock = false;
    // How many more pictures this tick may try before one loads.
    std::size_t picturesToTry_ = 0;
    std::vector<std::unique_ptr<ScreenCover>> covers_;
    std::unique_ptr<StayOnTop> stayOnTop_;
    platform::KeyboardGrab keyboardGrab_;
};

extern TFormMain* FormMain;
