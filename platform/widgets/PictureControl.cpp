#include "platform/widgets/PictureControl.h"

#include "platform/base/Errors.h"
#include "platform/files/DosFileSystem.h"
#include "platform/picture/PictureKind.h"
#include "platform/widgets/Application.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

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
    loader_.start(std::move(*opened), viewport_.isValid() ? viewport_ : size(), fit_);
}

bool PictureControl::loading() const { return loader_.busy(); }

void PictureControl::showDecoded(const ScreenPicture& picture, QSize decodedFor)
{
    // Only where the old or the new picture lies can anything change: the
    // rest shows the window's colour before and after.
    QRegion damaged(pictureRect());
    picture_ = picture;
    decodedFor_ = decodedFor;
    hostFile_ = loadingHostFile_;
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
    try {
        OpenedPicture opened(hostFile_, fileName_);
        loadingHostFile_ = hostFile_;
        loadingFileName_ = fileName_;
        decodingAgain_ = true;
        loader_.start(std::move(opened), viewport_, fit_);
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
