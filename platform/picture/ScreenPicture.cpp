#include "platform/picture/ScreenPicture.h"

#include "platform/picture/BmpFile.h"
#include "platform/picture/DibDecoder.h"
#include "platform/picture/IcoFile.h"
#include "platform/picture/MappedFile.h"
#include "platform/picture/PictureFailure.h"
#include "platform/picture/PictureKind.h"
#include "platform/picture/ScreenImage.h"
#include "platform/picture/WmfFile.h"
#include "platform/picture/WmfPlayer.h"

#include <QPainter>

#include <new>
#include <vector>

namespace platform {
namespace {

// Where a row shows only a small part of itself, mapping it would bring in
// pages of columns nobody sees; rows of which less than a third shows are
// read from the file instead.
bool readsRowsFromFile(const DibImage& bitmap, const PixelRect& window)
{
    const std::uint64_t shownBytes = std::uint64_t(window.width) * std::uint64_t(bitmap.bitsPerPixel) / 8;
    return bitmap.stride != 0 && shownBytes * 3 < bitmap.stride;
}

ScreenPicture loadBitmap(const MappedFile& file, QSize screen)
{
    const DibImage bitmap = readBmpFile(file.bytes());
    return decodeForScreen(QSize(bitmap.width, bitmap.height), screen,
                           [&](const PixelRect& window, const PixelTarget& target) {
                               if (!readsRowsFromFile(bitmap, window))
                                   return decodeDibWindow(bitmap, window, target, PictureKind::Bitmap);
                               std::vector<std::uint8_t> buffer;
                               const auto fromFile = [&](const std::uint8_t* at, std::size_t count) {
                                   buffer.resize(count);
                                   // A file cut short since its header was read.
                                   if (!file.readAt(at, buffer))
                                       failInvalid(PictureKind::Bitmap);
                                   return buffer.data();
                               };
                               return decodeDibWindow(bitmap, window, target, PictureKind::Bitmap, fromFile);
                           });
}

ScreenPicture loadIcon(Bytes file, QSize screen)
{
    const IconImage icon = readIcoFile(file);
    return decodeForScreen(QSize(icon.colours.width, icon.colours.height), screen,
                           [&icon](const PixelRect& window, const PixelTarget& target) {
                               return decodeIconWindow(icon, window, target);
                           });
}

// A metafile is drawn, not decoded: onto a transparent image of the visible
// part, so the window's colour shows wherever it draws nothing.
ScreenPicture loadMetafile(Bytes file, QSize screen)
{
    const Metafile metafile = readWmfFile(file);
    const QSize size(metafile.pixelWidth, metafile.pixelHeight);
    const PixelRect window = visiblePart(size.width(), size.height(), screen.width(), screen.height());
    const QRect visible(window.x, window.y, window.width, window.height);
    QImage image;
    if (!visible.isEmpty()) {
        image = QImage(visible.size(), QImage::Format_ARGB32_Premultiplied);
        if (image.isNull())
            throw std::bad_alloc();
        image.fill(Qt::transparent);
    }
    // Played even when nothing shows, so that a broken record fails the load.
    QImage nothingShows(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(visible.isEmpty() ? &nothingShows : &image);
    painter.setRenderHint(QPainter::Antialiasing);
    playMetafile(metafile, painter, visible);
    painter.end();
    return {size, visible, std::move(image)};
}

} // namespace

OpenedPicture::OpenedPicture(const std::filesystem::path& hostFile, std::string_view nameForMessages)
    : kind_(pictureKindOf(nameForMessages)), file_(std::make_unique<MappedFile>(hostFile, nameForMessages))
{
}

OpenedPicture::~OpenedPicture() = default;
OpenedPicture::OpenedPicture(OpenedPicture&&) noexcept = default;
OpenedPicture& OpenedPicture::operator=(OpenedPicture&&) noexcept = default;

ScreenPicture OpenedPicture::decode(QSize screen) const
{
    switch (kind_) {
    case PictureKind::Icon:
        return loadIcon(file_->bytes(), screen);
    case PictureKind::Metafile:
        return loadMetafile(file_->bytes(), screen);
    case PictureKind::Bitmap:
        break;
    }
    return loadBitmap(*file_, screen);
}

ScreenPicture loadScreenPicture(const std::filesystem::path& hostFile, std::string_view nameForMessages,
                                QSize screen)
{
    return OpenedPicture(hostFile, nameForMessages).decode(screen);
}

} // namespace platform
