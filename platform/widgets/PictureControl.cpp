#include "platform/widgets/PictureControl.h"

#include "platform/picture/PictureKind.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ReplyChannel.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

namespace platform {

PictureControl::PictureControl(QWidget* parent) : QWidget(parent), reply_(ReplyChannel::to(this))
{
    setMouseTracking(true);
    setAttribute(Qt::WA_NoSystemBackground);
}

PictureControl::~PictureControl()
{
    reply_->close();
    if (load_)
        load_->cancel();
}

void PictureControl::setViewport(QSize viewport) { viewport_ = viewport; }

void PictureControl::loadFromFile(const std::string& fileName, const std::filesystem::path& listedHostFile)
{
    // The kind comes from the name first, so an unknown extension fails before the file system is asked.
    pictureKindOf(fileName);
    loadingFileName_ = fileName;
    decodingAgain_ = false;
    startLoad({listedHostFile, fileName, Application::current().fileSystem()},
              viewport_.isValid() ? viewport_ : size());
}

void PictureControl::startLoad(PictureSource source, QSize screen)
{
    auto load = std::make_shared<PictureLoad>(std::move(source), screen, fit_, this, reply_);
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
    picture_ = load.picture();
    decodedFor_ = load.screen();
    hostFile_ = load.hostFile();
    fileName_ = loadingFileName_;
    damaged += pictureRect();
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
    // C++ integer division truncates toward zero, as the old division did.
    return {(width() - picture_->size.width()) / 2, (height() - picture_->size.height()) / 2};
}

QRect PictureControl::pictureRect() const
{
    if (!picture_)
        return {};
    return {pictureOrigin() + picture_->visible.topLeft(), picture_->image.size()};
}

void PictureControl::updateOpacity()
{
    // A picture whose decoded part covers the whole control, with nothing
    // transparent, is drawn without the background being filled first.
    const bool covers = picture_ && pictureRect().contains(rect()) && !picture_->image.hasAlphaChannel();
    setAttribute(Qt::WA_OpaquePaintEvent, covers);
}

void PictureControl::paintEvent(QPaintEvent* event)
{
    const QRect shown = pictureRect();
    const QRect target = shown.intersected(event->rect());
    if (target.isEmpty())
        return;
    QPainter painter(this);
    painter.drawImage(target.topLeft(), picture_->image, target.translated(-shown.topLeft()));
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
        viewport_ = viewport_.expandedTo(size());
    decodeAgainIfOutgrown();
    updateOpacity();
}

} // namespace platform
