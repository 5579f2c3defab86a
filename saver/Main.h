#pragma once

#include "saver/logic/ExitCountdown.h"
#include "saver/logic/Slideshow.h"
#include "platform/host/SaverTarget.h"
#include "platform/host/ScreenTakeover.h"
#include "platform/widgets/BackingStorePrefault.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/PictureCaption.h"
#include "platform/widgets/Timer.h"

#include "ui_TFormMain.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>

// Pointer slot of the invisible pointer.
inline constexpr int crHideCursor = 100;

// The saver window: the full-screen slideshow with the credit text, the clock and the rules that end it.
class TFormMain : public platform::Form, private platform::ScreenTakeover::Events {
    Q_OBJECT

public:
    explicit TFormMain(QWidget* parent = nullptr);
    ~TFormMain() override;

    // Over the whole screen with the keyboard, or as a child of a foreign window (a daemon's, a preview, the root)
    // that leaves it the input and ends the program with it. Throws ScreenTakeover::HostMissing without one.
    void showSaver(const SaverTarget& target = {});

    bool showClock() const { return ShowClock; }
    const Slideshow& slideshow() const { return slideshow_; }
    const ExitCountdown& exitCountdown() const { return exitCountdown_; }

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The credit text of both credit labels.
    static const QString creditText;

    // Tests find the controls and timers by their object names.
    Ui::TFormMain ui_;
    platform::Timer Timer;
    platform::Timer TimerTime;

    void FormCreate();
    // The rest of FormShow, once the folder is listed.
    void folderListed(const std::exception_ptr& error);
    void TimerTimer();
    void TimerTimeTimer();
    void FormKeyDown(int key, Qt::KeyboardModifiers shift);
    void ImageMouseMove();
    void FormMouseMove();
    // The next picture of the listing; while a box is open, the next one that loads.
    void showNextPicture();
    void tryNextPicture();
    void imageLoadFailed(const std::exception_ptr& error);
    void setWindowColour(std::int64_t colour);

    // What the take-over tells the window.
    void sized(QSize size) override;
    void pointerMoved() override;
    void keyPressed(QKeyEvent* event) override;

    Slideshow slideshow_;
    ExitCountdown exitCountdown_;
    bool ShowClock = false;
    // How many more pictures this tick may try before one loads.
    std::size_t picturesToTry_ = 0;
    std::unique_ptr<platform::ScreenTakeover> screen_;
    platform::BackingStorePrefault backingStorePrefault_;
    std::unique_ptr<platform::PictureCaption> caption_;
};

extern TFormMain* FormMain;
