#include "platform/widgets/PictureControl.h"

#include "platform/base/Errors.h"
#include "platform/files/DosFileSystem.h"
#include "platform/picture/PictureKind.h"
#include "platform/widgets/Application.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace platform {

PictureControl::PictureControl(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_NoSystemBackground);
}

void PictureControl::setViewport(QSize viewport) { viewport_ = viewport; }

void PictureControl::loadFromFile(const std::string& fileName)
{
    // The kind comes from the name first, so an unknown extension fails
    // before the file system is asked.
    pictureKindOf(fileName);
    std::filesystem::path hostFile;
    try {
        hostFile = Application::current().fileSystem().resolveFile(fileName).host;
    } catch (const Error&) {
        // The old loader only knew that the file would not open.
        throw FileOpenError(fileName);
    }
    const QSize decodeFor = viewport_.isValid() ? viewport_ : size();
    ScreenPicture loaded = loadScreenPicture(hostFile, fileName, decodeFor);
    picture_ = std::move(loaded);
    hostFile_ = hostFile;
    fileName_ = fileName;
    updateOpacity();
    update();
}

QPoint PictureControl::pictureOrigin() const
{
    if (!picture_)
        return {};
    // C++ integer division truncates toward zero, as the old division did.
    return {(width() - picture_->size.width()) / 2, (height() - picture_->size.height()) / 2};
}

void PictureControl::updateOpacity()
{
    // Only a picture of exactly the control's size, with nothing transparent,
    // is drawn without the background being filled first.
    const bool covers = picture_ && picture_->size == size() && picture_->visible.size() == size() &&
                        !picture_->image.hasAlphaChannel();
    setAttribute(Qt::WA_OpaquePaintEvent, covers);
}

void PictureControl::paintEvent(QPaintEvent* event)
{
    if (!picture_)
        return;
    QPainter painter(this);
    const QPoint at = pictureOrigin() + picture_->visible.topLeft();
    const QRect target = QRect(at, picture_->image.size()).intersected(event->rect());
    if (target.isEmpty())
        return;
    painter.drawImage(target.topLeft(), picture_->image, target.translated(-at));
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
    if (picture_ && viewport_.isValid() && (width() > viewport_.width() || height() > viewport_.height())) {
        viewport_ = viewport_.expandedTo(size());
        try {
            picture_ = loadScreenPicture(hostFile_, fileName_, viewport_);
        } catch (const std::exception&) {
            // The file went away since it was loaded: the part decoded before stays.
        }
    }
    updateOpacity();
}

} // namespace platform
