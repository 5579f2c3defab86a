#pragma once

#include "saver/EarlyShow.h"
#include "saver/logic/ExitCountdown.h"
#include "saver/logic/Slideshow.h"
#include "platform/host/SaverTarget.h"
#include "platform/host/ScreenTakeover.h"
#include "platform/widgets/BackingStorePrefault.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/ReplyChannel.h"
#include "platform/widgets/Timer.h"
#include "settings/SettingsOverrides.h"

#include "ui_TFormMain.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <list>
#include <memory>
#include <optional>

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
    // The overrides win over the settings file for this run.
    void showSaver(const SaverTarget& target = {}, const settings::SettingsOverrides& overrides = {});

    // The listing and first picture made before the window; the show handler takes them for the same settings.
    void takeEarlyShow(EarlyShowResult early) { earlyShow_ = std::move(early); }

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
    // The listing made now on the worker; folderListed follows.
    void listFolder(const std::string& mask, bool subfolders, const std::string& pathText);
    // The early listing and picture once they are made, or the show handler's own listing where they do not fit.
    void earlyShowMade(const std::shared_ptr<EarlyShow>& early, const std::string& mask, bool subfolders,
                       const std::string& pathText);
    // The rest of FormShow, once the folder is listed.
    void folderListed(const std::exception_ptr& error);
    void TimerTimer();
    void TimerTimeTimer();
    void FormKeyDown(int key, Qt::KeyboardModifiers shift);
    void ImageMouseMove();
    void FormMouseMove();
    // One monitor's pictures: the first one's Image, or with EveryMonitor a control filling a further
    // monitor's cover (without, the cover keeps the colour and has no control).
    struct PictureSlot {
        platform::PictureControl* control = nullptr;
        QWidget* cover = nullptr;
        QSize size;
        std::unique_ptr<platform::PictureControl> ownControl;
        // How many more pictures this tick may try before one loads.
        std::size_t picturesToTry = 0;
    };

    // The next picture of the listing for each monitor in turn; while a box is open, the next one that loads.
    void showNextPicture();
    void tryNextPicture(PictureSlot& slot);
    void imageLoadFailed(PictureSlot& slot, const std::exception_ptr& error);
    void connectSlot(PictureSlot& slot);
    // The picture the slot's next tick takes, read ahead by its control.
    void loadNextAhead(PictureSlot& slot);
    // The first frame is shown once every monitor's first load has ended (or there was none to make).
    void showFirstFrameWhenLoaded();
    // What every monitor's control shows pictures with.
    void configureSlot(platform::PictureControl& control);
    // A further monitor's control, once the show knows it shows pictures on every monitor.
    void fillCover(PictureSlot& slot);
    // The first picture of a monitor covered while the show runs, if its cover is still there.
    void firstPicture(const QWidget* cover);
    std::size_t monitorsShowing() const;
    void setWindowColour(std::int64_t colour);

    // What the take-over tells the window.
    void sized(QSize size) override;
    void pointerMoved() override;
    void keyPressed(QKeyEvent* event) override;
    void monitorCovered(QWidget& cover, QSize size) override;
    void monitorUncovered(QWidget& cover) override;

    Slideshow slideshow_;
    ExitCountdown exitCountdown_;
    bool ShowClock = false;
    bool everyMonitor_ = false;
    platform::PictureFit pictureFit_ = platform::PictureFit::Unscaled;
    int fade_ = 0;
    bool captions_ = false;
    bool photos_ = true;
    settings::SettingsOverrides overrides_;
    std::unique_ptr<platform::ScreenTakeover> screen_;
    platform::BackingStorePrefault backingStorePrefault_;
    bool firstFrameShown_ = false;
    // The first monitor's, then the further ones' in the order they were covered. After screen_: the controls
    // go before the covers they lie in.
    std::list<PictureSlot> slots_;
    EarlyShowResult earlyShow_;
    // The shuffle's seed of the early show taken, whose first picture it decoded.
    std::optional<std::uint32_t> earlySeed_;
    std::shared_ptr<platform::ReplyChannel> reply_;
};

extern TFormMain* FormMain;
