#pragma once

#include "saver/ExitCountdown.h"
#include "saver/Slideshow.h"
#include "platform/host/SaverTarget.h"
#include "platform/host/ScreenTakeover.h"
#include "platform/widgets/BackingStorePrefault.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Timer.h"

#include "ui_TFormMain.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>

// Pointer slot of the invisible pointer.
inline constexpr int crHideCursor = 100;

// The saver window: the full-screen slideshow with the credit text, the clock
// and the rules that end it.
class TFormMain : public platform::Form {
    Q_OBJECT

public:
    explicit TFormMain(QWidget* parent = nullptr);
    ~TFormMain() override;

    // Shows the window where the run draws: by default over the whole
    // screen, above every other window, with the keyboard; or in someone
    // else's window (a screen-saver daemon's, a preview, the root window), a
    // child of it that follows its size, leaves the keyboard and the pointer
    // to its owner and ends the program when it goes away. Throws
    // platform::ScreenTakeover::HostMissing when there is no such window.
    void showSaver(const SaverTarget& target = {});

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
    // The rest of FormShow, once the folder is listed.
    void FolderListed(const std::exception_ptr& error);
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

    Slideshow slideshow_;
    ExitCountdown exitCountdown_;
    bool ShowClock = false;
    // How many more pictures this tick may try before one loads.
    std::size_t picturesToTry_ = 0;
    std::unique_ptr<platform::ScreenTakeover> screen_;
    platform::BackingStorePrefault backingStorePrefault_;
};

extern TFormMain* FormMain;
