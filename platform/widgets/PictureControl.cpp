#include "platform/widgets/PictureControl.h"

#include "platform/picture/PictureKind.h"
#include "platform/widgets/Application.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

namespace platform {

PictureControl::PictureControl(QWidget* parent) : QWidget(parent), loader_(Application::current().worker())
{
    setMouseTracking(true);
    setAttribute(Qt::WA_NoSystemBackground);
    connect(&loader_, &PictureLoader::decoded, this, &PictureControl::showDecoded);
    connect(&loader_, &PictureLoader::failed, this, &PictureControl::fail);
}

void PictureControl::setViewport(QSize viewport) { viewport_ = viewport; }

void PictureControl::loadFromFile(const std::string& fileName, const std::filesystem::path& listedHostFile)
{
    // The kind comes from the name first, so an unknown extension fails
    // before the file system is asked.
    pictureKindOf(fileName);
    loadingFileName_ = fileName;
    decodingAgain_ = false;
    loader_.start({listedHostFile, fileName, Application::current().fileSystem()},
                  viewport_.isValid() ? viewport_ : size(), fit_);
}

bool PictureControl::loading() const { return loader_.busy(); }

void PictureControl::showDecoded(const ScreenPicture& picture, QSize decodedFor, const std::filesystem::path& hostFile)
{
    // Only where the old or the new picture lies can anything change: the
    // rest shows the window's colour before and after.
    QRegion damaged(pictureRect());
    picture_ = picture;
    decodedFor_ = decodedFor;
    hostFile_ = hostFile;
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
    if (!picture_ || loader_.busy() || !viewport_.isValid() ||
        (decodedFor_.width() >= viewport_.width() && decodedFor_.height() >= viewport_.height()))
        return;
    loadingFileName_ = fileName_;
    decodingAgain_ = true;
    try {
        loader_.start({hostFile_, fileName_, std::nullopt}, viewport_, fit_);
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
