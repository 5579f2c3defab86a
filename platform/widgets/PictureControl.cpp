#include "platform/widgets/PictureControl.h"

#include "platform/picture/PictureKind.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ReplyChannel.h"

#include <QBackingStore>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include <utility>

namespace platform {

PictureControl::PictureControl(QWidget* parent) : QWidget(parent), reply_(ReplyChannel::to(this))
{
    setMouseTracking(true);
    setAttribute(Qt::WA_NoSystemBackground);
    connect(&fade_, &PictureFade::frame, this, &PictureControl::fadeFrame);
    aheadStart_.setSingleShot(true);
    connect(&aheadStart_, &QTimer::timeout, this, [this] { Application::current().worker().post(ahead_); });
}

PictureControl::~PictureControl()
{
    reply_->close();
    if (load_)
        load_->cancel();
    dropAhead();
}

void PictureControl::setViewport(QSize viewport)
{
    viewport_ = viewport;
    dropAheadNotServing();
}

void PictureControl::setFit(PictureFit fit)
{
    fit_ = fit;
    dropAheadNotServing();
}

void PictureControl::dropAheadNotServing()
{
    if (ahead_ && (ahead_->screen() != screenSize() || ahead_->fit() != fit_))
        dropAhead();
}

QSize PictureControl::screenSize() const { return viewport_.isValid() ? viewport_ : size(); }

void PictureControl::loadFromFile(const std::string& fileName, const std::filesystem::path& listedHostFile)
{
    PictureSource source{listedHostFile, fileName, Application::current().fileSystem()};
    const QSize screen = screenSize();
    std::shared_ptr<PictureLoad> ahead;
    const bool asRead = aheadAsRead_;
    if (ahead_ && !aheadStart_.isActive() && ahead_->serves(source, screen, fit_))
        ahead = std::exchange(ahead_, nullptr);
    dropAhead();
    // The kind comes from the name first, so an unknown extension fails before the file system is asked.
    pictureKindOf(fileName, photos_ ? PictureKinds::WithPhotos : PictureKinds::Old);
    loadingFileName_ = fileName;
    decodingAgain_ = false;
    if (ahead && asRead) {
        if (load_)
            std::exchange(load_, nullptr)->cancel();
        finish(*ahead);
        return;
    }
    startLoad(std::move(source), screen, std::move(ahead));
}

void PictureControl::loadAhead(const std::string& fileName, const std::filesystem::path& listedHostFile,
                               std::chrono::milliseconds after)
{
    dropAhead();
    ahead_ = std::make_shared<PictureLoad>(PictureSource{listedHostFile, fileName, Application::current().fileSystem()},
                                           screenSize(), fit_);
    if (after.count() > 0)
        aheadStart_.start(after);
    else
        Application::current().worker().post(ahead_);
}

void PictureControl::adoptAhead(std::shared_ptr<PictureLoad> load, bool asRead)
{
    dropAhead();
    ahead_ = std::move(load);
    aheadAsRead_ = asRead;
}

void PictureControl::dropAhead()
{
    aheadStart_.stop();
    aheadAsRead_ = false;
    if (ahead_)
        std::exchange(ahead_, nullptr)->cancel();
}

void PictureControl::startLoad(PictureSource source, QSize screen, std::shared_ptr<PictureLoad> ahead)
{
    auto load = std::make_shared<PictureLoad>(std::move(source), screen, fit_, this, reply_, std::move(ahead));
    Application::current().worker().post(load);
    if (load_)
        load_->cancel();
    load_ = std::move(load);
}

void PictureControl::loaded(const PictureLoad& load)
{
    // A load superseded after its outcome was posted.
    if (&load != load_.get())
        return;
    load_.reset();
    finish(load);
}

void PictureControl::finish(const PictureLoad& load)
{
    if (load.error())
        fail(load.error());
    else
        showDecoded(load);
}

void PictureControl::showDecoded(const PictureLoad& load)
{
    // Only where the old or the new picture lies can anything change: the
    // rest shows the window's colour before and after.
    QRegion damaged(pictureRect());
    // A fade goes from what the screen shows, a fade's blend included, over
    // the area the old pictures and the new one cover.
    const bool fades = !decodingAgain_ && fade_.duration().count() > 0 && isVisible();
    const QRect fadeArea = (pictureRect() | fade_.area() | rectOf(load.picture())) & rect();
    QImage from;
    if (fades && !fadeArea.isEmpty())
        from = frameOf(fadeArea);
    damaged += fade_.area();
    fade_.stop();
    picture_ = load.picture();
    decodedFor_ = load.screen();
    hostFile_ = load.hostFile();
    fileName_ = loadingFileName_;
    damaged += pictureRect();
    if (!from.isNull())
        fade_.start(fadeArea, std::move(from), frameOf(fadeArea));
    updateOpacity();
    update(damaged & rect());
    if (!decodingAgain_)
        emit pictureLoaded();
    decodeAgainIfOutgrown();
}

void PictureControl::fail(std::exception_ptr error)
{
    if (decodingAgain_)
        return; // the file went away since it was shown: the part decoded before stays
    emit loadFailed(error);
    decodeAgainIfOutgrown();
}

void PictureControl::decodeAgainIfOutgrown()
{
    if (!picture_ || load_ || !viewport_.isValid() ||
        (decodedFor_.width() >= viewport_.width() && decodedFor_.height() >= viewport_.height()))
        return;
    loadingFileName_ = fileName_;
    decodingAgain_ = true;
    try {
        startLoad({hostFile_, fileName_, std::nullopt}, viewport_);
    } catch (const std::exception&) {
        // No thread to be had: the part decoded before stays.
        decodingAgain_ = false;
    }
}

QPoint PictureControl::pictureOrigin() const
{
    if (!picture_)
        return {};
    return rectOf(*picture_).topLeft() - picture_->visible.topLeft();
}

QRect PictureControl::pictureRect() const { return picture_ ? rectOf(*picture_) : QRect(); }

QRect PictureControl::rectOf(const ScreenPicture& picture) const
{
    // C++ integer division truncates toward zero, as the old division did.
    const QPoint origin((width() - picture.size.width()) / 2, (height() - picture.size.height()) / 2);
    return {origin + picture.visible.topLeft(), picture.image.size()};
}

void PictureControl::updateOpacity()
{
    // A picture whose decoded part covers the whole control, with nothing
    // transparent, is drawn without the background being filled first.
    // A fade paints all it is asked to, the window's colour beside its area.
    const bool covers = picture_ && pictureRect().contains(rect()) && !picture_->image.hasAlphaChannel();
    setAttribute(Qt::WA_OpaquePaintEvent, covers || fade_.running());
}

QImage PictureControl::frameOf(QRect area) const
{
    QImage frame(area.size(), QImage::Format_RGB32);
    frame.fill(palette().color(QPalette::Window));
    QPainter painter(&frame);
    painter.translate(-area.topLeft());
    drawShown(painter, area);
    return frame;
}

void PictureControl::drawShown(QPainter& painter, QRect target) const
{
    if (fade_.running()) {
        fade_.paint(painter, target);
        return;
    }
    const QRect shown = pictureRect();
    const QRect part = shown.intersected(target);
    if (!part.isEmpty())
        painter.drawImage(part.topLeft(), picture_->image, part.translated(-shown.topLeft()));
}

void PictureControl::fadeFrame(QRect area)
{
    // The last frame draws the picture alone.
    if (!fade_.running())
        updateOpacity();
    update(area);
}

bool PictureControl::paintsUnseen(const QPainter& painter) const
{
    // A window Qt never shows is seen only through what is rendered of it:
    // its own backing store is painted all the same, for nobody.
    const QWidget* top = window();
    return painter.isActive() && top->testAttribute(Qt::WA_DontShowOnScreen) && top->backingStore() &&
           painter.paintEngine()->paintDevice() == top->backingStore()->paintDevice();
}

void PictureControl::paintEvent(QPaintEvent* event)
{
    if (!fade_.running() && !pictureRect().intersects(event->rect()))
        return;
    QPainter painter(this);
    if (paintsUnseen(painter))
        return;
    if (fade_.running()) {
        for (const QRect& beside : event->region() - fade_.area())
            painter.fillRect(beside, palette().color(QPalette::Window));
    }
    drawShown(painter, event->rect());
}

void PictureControl::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    emit mouseMoved(event->position().toPoint());
}

void PictureControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A control that outgrows its viewport (a preview window made larger)
    // decodes its picture again for the new size.
    if (viewport_.isValid())
        setViewport(viewport_.expandedTo(size()));
    // The fade's frames were made for the old size: the new picture cuts in.
    if (fade_.running()) {
        fade_.stop();
        update();
    }
    decodeAgainIfOutgrown();
    updateOpacity();
}

} // namespace platform
