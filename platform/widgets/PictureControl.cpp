#include "platform/widgets/PictureControl.h"

#include "platform/base/Errors.h"
#include "platform/files/DosFileSystem.h"
#include "platform/picture/PictureKind.h"
#include "platform/widgets/Application.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace platform {

namespace {
std::filesystem::path hostFileOf(const std::string& fileName)
{
    try {
        return Application::current().fileSystem().resolveFile(fileName).host;
    } catch (const Error&) {
        // The old loader only knew that the file would not open.
        throw FileOpenError(fileName);
    }
}
} // namespace

PictureControl::PictureControl(QWidget* parent) : QWidget(parent)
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
    std::filesystem::path hostFile = listedHostFile;
    std::optional<OpenedPicture> opened;
    try {
        opened.emplace(hostFile, fileName);
    } catch (const FileOpenError&) {
        // Only a failure reads the folder again: a tick costs the same in any folder.
        hostFile = hostFileOf(fileName);
        if (hostFile == listedHostFile)
            throw;
        opened.emplace(hostFile, fileName);
    }
    loadingHostFile_ = hostFile;
    loadingFileName_ = fileName;
    decodingAgain_ = false;
    loader_.start(std::move(*opened), viewport_.isValid() ? viewport_ : size());
}

bool PictureControl::loading() const { return loader_.busy(); }

void PictureControl::showDecoded(const ScreenPicture& picture, QSize decodedFor)
{
    picture_ = picture;
    decodedFor_ = decodedFor;
    hostFile_ = loadingHostFile_;
    fileName_ = loadingFileName_;
    updateOpacity();
    update();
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
    try {
        OpenedPicture opened(hostFile_, fileName_);
        loadingHostFile_ = hostFile_;
        loadingFileName_ = fileName_;
        decodingAgain_ = true;
        loader_.start(std::move(opened), viewport_);
    } catch (const std::exception&) {
        // The file went away since it was shown: the part decoded before stays.
    }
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
    if (viewport_.isValid())
        viewport_ = viewport_.expandedTo(size());
    decodeAgainIfOutgrown();
    updateOpacity();
}

} // namespace platform
