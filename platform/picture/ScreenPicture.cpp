#include "platform/picture/ScreenPicture.h"

#include "platform/picture/BmpFile.h"
#include "platform/picture/DibDecoder.h"
#include "platform/picture/IcoFile.h"
#include "platform/picture/PictureFile.h"
#include "platform/picture/PictureKind.h"
#include "platform/picture/ScreenImage.h"
#include "platform/picture/WmfFile.h"
#include "platform/picture/WmfPlayer.h"

namespace platform {
namespace {

ScreenPicture loadBitmap(ByteSource& file, QSize screen)
{
    const DibImage bitmap = readBmpFile(file);
    return decodeForScreen(QSize(bitmap.width, bitmap.height), screen,
                           [&](const PixelRect& window, const PixelTarget& target) {
                               return decodeDibWindow(bitmap, file, window, target, PictureKind::Bitmap);
                           });
}

ScreenPicture loadIcon(ByteSource& file, QSize screen)
{
    const IconImage icon = readIcoFile(file);
    return decodeForScreen(QSize(icon.colours.width, icon.colours.height), screen,
                           [&](const PixelRect& window, const PixelTarget& target) {
                               return decodeIconWindow(icon, file, window, target);
                           });
}

// A metafile is drawn, not decoded.
ScreenPicture loadMetafile(ByteSource& file, QSize screen)
{
    const Metafile metafile = readWmfFile(file);
    const QSize size(metafile.pixelWidth, metafile.pixelHeight);
    const PixelRect window = visiblePart(size.width(), size.height(), screen.width(), screen.height());
    const QRect visible(window.x, window.y, window.width, window.height);
    return {size, visible, drawMetafilePart(metafile, visible)};
}

} // namespace

OpenedPicture::OpenedPicture(const std::filesystem::path& hostFile, std::string_view nameForMessages)
    : kind_(pictureKindOf(nameForMessages)), file_(std::make_unique<PictureFile>(hostFile, nameForMessages))
{}

OpenedPicture::~OpenedPicture() = default;
OpenedPicture::OpenedPicture(OpenedPicture&&) noexcept = default;
OpenedPicture& OpenedPicture::operator=(OpenedPicture&&) noexcept = default;

ScreenPicture OpenedPicture::decode(QSize screen) const
{
    switch (kind_) {
    case PictureKind::Icon: return loadIcon(*file_, screen);
    case PictureKind::Metafile: return loadMetafile(*file_, screen);
    case PictureKind::Bitmap: break;
    }
    return loadBitmap(*file_, screen);
}

ScreenPicture loadScreenPicture(const std::filesystem::path& hostFile, std::string_view nameForMessages, QSize screen)
{
    return OpenedPicture(hostFile, nameForMessages).decode(screen);
}

} // namespace platform
