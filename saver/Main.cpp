#include "saver/Main.h"

#include "saver/logic/ClockText.h"
#include "settings/SaverSettings.h"
#include "platform/base/Colour.h"
#include "platform/base/Regional.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/CursorTable.h"
#include "platform/widgets/Handler.h"
#include "platform/widgets/PictureCaption.h"
#include "platform/widgets/ScreenColour.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

#include <algorithm>
#include <chrono>
#include <random>

TFormMain* FormMain = nullptr;

const QString TFormMain::creditText = QStringLiteral("© 1998 Glim");

namespace {
// How long a picture just shown has before the next one is read ahead: its first paint, and the tick's loads of
// the other monitors, go first.
constexpr std::chrono::milliseconds aheadSettle{200};
// How long the screen may wait for the first frame with its first picture (a photo of libheif's, a slow share); a
// share that hangs shows the colour then.
constexpr std::chrono::milliseconds firstFrameWait{2000};

// A handler that ends in an error shows the first frame as it is: what it waited for is not coming, and its box or
// message goes over the window as ever.
class FirstFrameOnFailure {
public:
    explicit FirstFrameOnFailure(platform::ScreenTakeover& screen) : screen_(screen) {}
    ~FirstFrameOnFailure()
    {
        if (std::uncaught_exceptions() > failures_)
            screen_.showFirstFrame();
    }
    FirstFrameOnFailure(const FirstFrameOnFailure&) = delete;
    FirstFrameOnFailure& operator=(const FirstFrameOnFailure&) = delete;

private:
    platform::ScreenTakeover& screen_;
    int failures_ = std::uncaught_exceptions();
};
} // namespace

TFormMain::TFormMain(QWidget* parent)
    : platform::Form(parent), Timer(this, 2000, false), TimerTime(this, 1000, true),
      screen_(platform::makeScreenTakeover(*this, *this)), reply_(platform::ReplyChannel::to(this))
{
    ui_.setupUi(this);
    // The timers are not in the window's description: named here as the controls are there.
    Timer.setObjectName(QStringLiteral("Timer"));
    TimerTime.setObjectName(QStringLiteral("TimerTime"));
    setBorderStyle(platform::BorderStyle::None);
    setAutoFillBackground(true);
    setWindowColour(0x808080); // grey until the show handler sets the chosen colour
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    ui_.Image->setMouseTracking(true);
    ui_.FileList->hide();
    // The picture lies under the texts (the layout that stretches it over the window makes it last).
    ui_.Image->lower();

    const QFont labelFont = platform::designFont(15);
    for (platform::Label* label : {ui_.LabelTime2, ui_.Label2, ui_.Label1, ui_.LabelTime1})
        label->setFont(labelFont);
    ui_.LabelTime2->setColour(Qt::black);
    ui_.Label2->setColour(Qt::black);
    ui_.Label1->setColour(Qt::white);
    ui_.LabelTime1->setColour(Qt::white);
    ui_.Label2->setText(creditText);
    ui_.Label1->setText(creditText);
    // Without the clock its handler does nothing, so its timer need not wake
    // the process: it sleeps until the show handler turns the clock on.
    TimerTime.setSleeping(true);

    connect(&Timer, &platform::Timer::tick, this, platform::handler(this, &TFormMain::TimerTimer));
    connect(&TimerTime, &platform::Timer::tick, this, platform::handler(this, &TFormMain::TimerTimeTimer));
    connect(ui_.Image, &platform::PictureControl::mouseMoved, this,
            platform::handler(this, &TFormMain::ImageMouseMove));
    PictureSlot& first = slots_.emplace_back();
    first.control = ui_.Image;
    connectSlot(first);

    platform::runHandler([this] { FormCreate(); });
}

TFormMain::~TFormMain() { reply_->close(); }

void TFormMain::FormCreate()
{
    platform::Application::current().cursors().set(crHideCursor, platform::loadCursor(QStringLiteral("HIDECUR")));
}

void TFormMain::sized(QSize size) { ui_.Image->setViewport(size); }

void TFormMain::pointerMoved()
{
    platform::runHandler([this] { FormMouseMove(); });
}

void TFormMain::keyPressed(QKeyEvent* event) { keyPressEvent(event); }

void TFormMain::monitorCovered(QWidget& cover, QSize size)
{
    auto slot =
        std::find_if(slots_.begin(), slots_.end(), [&cover](const PictureSlot& s) { return s.cover == &cover; });
    if (slot == slots_.end()) {
        slot = slots_.insert(slots_.end(), PictureSlot{});
        slot->cover = &cover;
    }
    slot->size = size;
    if (slot->control) {
        slot->control->setViewport(size);
        slot->control->setGeometry(QRect(QPoint(), size));
    } else if (everyMonitor_) {
        fillCover(*slot);
        // Plugged in while the show runs: its first picture comes at once, not a period later; after the
        // take-over's call, since its box may open.
        QMetaObject::invokeMethod(
            this, [this, covered = QPointer<QWidget>(&cover)] { platform::runHandler([&] { firstPicture(covered); }); },
            Qt::QueuedConnection);
    }
}

void TFormMain::firstPicture(const QWidget* cover)
{
    const auto slot =
        std::find_if(slots_.begin(), slots_.end(), [cover](const PictureSlot& s) { return cover && s.cover == cover; });
    if (slot == slots_.end() || !slot->control)
        return;
    slideshow_.setMonitors(monitorsShowing());
    slot->picturesToTry = ui_.FileList->entries().size();
    tryNextPicture(*slot);
}

std::size_t TFormMain::monitorsShowing() const
{
    return static_cast<std::size_t>(
        std::count_if(slots_.begin(), slots_.end(), [](const PictureSlot& slot) { return slot.control; }));
}

void TFormMain::monitorUncovered(QWidget& cover)
{
    // Its control goes with its load; the other monitors go on at their pace.
    slots_.remove_if([&cover](const PictureSlot& slot) { return slot.cover == &cover; });
}

void TFormMain::fillCover(PictureSlot& slot)
{
    slot.ownControl = std::make_unique<platform::PictureControl>(slot.cover);
    slot.control = slot.ownControl.get();
    slot.control->setMouseTracking(true);
    slot.control->setViewport(slot.size);
    slot.control->setGeometry(QRect(QPoint(), slot.size));
    configureSlot(*slot.control);
    connect(slot.control, &platform::PictureControl::mouseMoved, this,
            platform::handler(this, &TFormMain::ImageMouseMove));
    connectSlot(slot);
    slot.control->show();
}

void TFormMain::connectSlot(PictureSlot& slot)
{
    connect(slot.control, &platform::PictureControl::loadFailed, this, [this, &slot](const std::exception_ptr& error) {
        platform::runHandler([&] { imageLoadFailed(slot, error); });
    });
    connect(slot.control, &platform::PictureControl::pictureLoaded, this, [this, &slot] {
        showFirstFrameWhenLoaded();
        platform::runHandler([&] { loadNextAhead(slot); });
    });
}

void TFormMain::showFirstFrameWhenLoaded()
{
    if (firstFrameShown_ || std::any_of(slots_.begin(), slots_.end(), [](const PictureSlot& slot) {
            return slot.control && slot.control->loading();
        }))
        return;
    firstFrameShown_ = true;
    screen_->showFirstFrame();
    // Beside the first paint, not the first decode: the two would need their memory at once.
    backingStorePrefault_.start(*this);
}

void TFormMain::loadNextAhead(PictureSlot& slot)
{
    // Only while the show moves on, and never before a load that is due now.
    if (!Timer.enabled() || Timer.interval() == 0 || slot.control->loading())
        return;
    // The monitors take in turn: this one's next is as many takes ahead as its place among them.
    std::size_t ahead = 1;
    for (const PictureSlot& other : slots_) {
        if (&other == &slot)
            break;
        if (other.control)
            ++ahead;
    }
    const platform::FileListing& listing = ui_.FileList->listing();
    if (const auto index = slideshow_.peekNext(listing.count(), ahead))
        slot.control->loadAhead(Slideshow::fullName(listing.folderText(), listing.name(*index)),
                                listing.hostFile(*index), aheadSettle);
}

void TFormMain::configureSlot(platform::PictureControl& control)
{
    control.setFit(pictureFit_);
    control.setFade(fade_);
    control.setPhotos(photos_);
    // The caption is a child of its control and goes with it.
    if (captions_ && !control.findChild<platform::PictureCaption*>())
        new platform::PictureCaption(control);
}

void TFormMain::showSaver(const SaverTarget& target, const settings::SettingsOverrides& overrides)
{
    overrides_ = overrides;
    // Its first frame has its first picture in it, never the bare colour and the credit first.
    screen_->holdFirstFrame(firstFrameWait);
    screen_->take(target);
}

void TFormMain::FormShow()
{
    const FirstFrameOnFailure failing(*screen_);
    auto& application = platform::Application::current();
    setCursor(application.cursors().at(crHideCursor));
    exitCountdown_.reset();

    const settings::SaverSettings saverSettings(overrides_);
    setWindowColour(saverSettings.readColour());
    Timer.setInterval(slideshowPeriod(saverSettings.readDelay()));
    // The folder is listed beside the GUI thread: a slow share leaves the
    // window answering. The show handler's later steps follow the listing.
    std::string mask = saverSettings.readMask();
    const bool subfolders = saverSettings.readSubfolders();
    std::string pathText = saverSettings.readPath();
    if (!earlyShow_.valid()) {
        listFolder(mask, subfolders, pathText);
        return;
    }
    // Ready with its first picture: shown before the window's first paint. Anything to report goes the way of a
    // listing made now, after the window is there.
    if (earlyShow_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        const std::shared_ptr<EarlyShow> early = earlyShow_.get();
        if (early && !early->error && early->picture && !early->picture->error() && !saverSettings.readEveryMonitor()) {
            earlyShow_ = {};
            earlyShowMade(early, mask, subfolders, pathText);
            return;
        }
    }
    // Made before the window: waited for beside the GUI thread, as a listing of its own would be.
    struct EarlyWait : platform::Worker::Job {
        void run() override
        {
            reply->post([early = made.get(), form = form, mask = mask, subfolders = subfolders, pathText = pathText] {
                platform::runHandler([&] { form->earlyShowMade(early, mask, subfolders, pathText); });
            });
        }
        EarlyShowResult made;
        std::shared_ptr<platform::ReplyChannel> reply;
        TFormMain* form = nullptr;
        std::string mask;
        bool subfolders = false;
        std::string pathText;
    };
    auto wait = std::make_shared<EarlyWait>();
    wait->made = std::exchange(earlyShow_, {});
    wait->reply = reply_;
    wait->form = this;
    wait->mask = std::move(mask);
    wait->subfolders = subfolders;
    wait->pathText = std::move(pathText);
    application.worker().post(wait);
}

void TFormMain::earlyShowMade(const std::shared_ptr<EarlyShow>& early, const std::string& mask, bool subfolders,
                              const std::string& pathText)
{
    if (!early || early->mask != mask || early->subfolders != subfolders || early->pathText != pathText) {
        listFolder(mask, subfolders, pathText);
        return;
    }
    ui_.FileList->takeListing(*early->system, std::move(*early->listing));
    earlySeed_ = early->shuffleSeed;
    // Read at the start, it is the show's first load: the one that asks for it shows it as it was read.
    if (early->picture)
        ui_.Image->adoptAhead(std::move(early->picture), true);
    folderListed(early->error);
}

void TFormMain::listFolder(const std::string& mask, bool subfolders, const std::string& pathText)
{
    ui_.FileList->chooseLater(mask, subfolders, pathText, [this](const std::exception_ptr& error) {
        platform::runHandler([&] { folderListed(error); });
    });
}

void TFormMain::folderListed(const std::exception_ptr& error)
{
    const FirstFrameOnFailure failing(*screen_);
    // A "Path" that fails ends the show handler at its step, as it always did.
    if (error)
        std::rethrow_exception(error);
    const settings::SaverSettings saverSettings(overrides_);
    pictureFit_ = saverSettings.readFill()  ? platform::PictureFit::FillScreen
                  : saverSettings.readFit() ? platform::PictureFit::FitToScreen
                                            : platform::PictureFit::Unscaled;
    fade_ = saverSettings.readFade();
    captions_ = saverSettings.readCaption();
    photos_ = saverSettings.showsPhotos();
    configureSlot(*ui_.Image);
    ShowClock = saverSettings.readClock();
    // The clock's handler does nothing without the clock: its timer need not wake the process.
    TimerTime.setSleeping(!ShowClock);

    // Pictures of their own on the further monitors the take-over has covered so far, and on those it covers later.
    everyMonitor_ = saverSettings.readEveryMonitor();
    for (PictureSlot& slot : slots_) {
        if (slot.cover && everyMonitor_ && !slot.control)
            fillCover(slot);
    }
    if (saverSettings.readShuffle())
        slideshow_.shuffle(earlySeed_.value_or(std::random_device()()));
    slideshow_.restart();
    Timer.setEnabled(true);
    showNextPicture();
    // An empty listing, or a first picture made early and shown at once.
    showFirstFrameWhenLoaded();
}

void TFormMain::TimerTimer()
{
    // A picture still loading when its period is over is dropped: the show goes on at its pace.
    showNextPicture();
}

void TFormMain::showNextPicture()
{
    for (PictureSlot& slot : slots_)
        slot.picturesToTry = ui_.FileList->entries().size();
    slideshow_.setMonitors(monitorsShowing());
    // Every monitor gets its picture; the tick's first failure is the one reported.
    std::exception_ptr failure;
    for (PictureSlot& slot : slots_) {
        if (!slot.control)
            continue;
        try {
            tryNextPicture(slot);
        } catch (const std::exception&) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

void TFormMain::tryNextPicture(PictureSlot& slot)
{
    while (slot.picturesToTry > 0) {
        --slot.picturesToTry;
        const platform::FileListing& listing = ui_.FileList->listing();
        const auto index = slideshow_.takeNext(listing.count());
        if (!index)
            return;
        try {
            slot.control->loadFromFile(Slideshow::fullName(listing.folderText(), listing.name(*index)),
                                       listing.hostFile(*index));
            return;
        } catch (const std::exception&) {
            if (!platform::Application::current().reporting())
                throw;
        }
    }
}

void TFormMain::imageLoadFailed(PictureSlot& slot, const std::exception_ptr& error)
{
    const FirstFrameOnFailure failing(*screen_);
    // One box at a time: while one is open, a picture that fails makes way
    // for the next one that loads, so the show goes on beneath the box.
    if (!platform::Application::current().reporting()) {
        // The next picture is read while the box is open.
        loadNextAhead(slot);
        std::rethrow_exception(error);
    }
    tryNextPicture(slot);
}

void TFormMain::TimerTimeTimer()
{
    if (!ShowClock)
        return;
    const auto& application = platform::Application::current();
    const QString text = QString::fromStdString(
        clockText(platform::longTimeText(platform::LocalDateTime::now(), application.regional())));
    ui_.LabelTime1->setText(text);
    ui_.LabelTime2->setText(text);
}

void TFormMain::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    // Tab without Alt moves the focus (there is nowhere to move it); it is no key for the window.
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tab && !(event->modifiers() & Qt::AltModifier))
        return;
    platform::runHandler([&] { FormKeyDown(event->key(), event->modifiers()); });
}

bool TFormMain::event(QEvent* event)
{
    // Tab must not be taken for focus navigation before it reaches the key
    // handler: that decision is keyPressEvent's.
    if (event->type() == QEvent::KeyPress) {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    return platform::Form::event(event);
}

void TFormMain::FormKeyDown(int, Qt::KeyboardModifiers) { platform::Application::current().terminate(); }

void TFormMain::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    platform::runHandler([this] { FormMouseMove(); });
}

void TFormMain::ImageMouseMove()
{
    if (exitCountdown_.move())
        platform::Application::current().terminate();
}

void TFormMain::FormMouseMove() { ImageMouseMove(); }

void TFormMain::setWindowColour(std::int64_t colour)
{
    const QColor shown = platform::screenColour(platform::checkedColour(colour));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, shown);
    setPalette(palette);
}
