#include "platform/painting/ScreenPicture.h"

#include "platform/painting/ScreenImageMemory.h"
#include "platform/painting/WmfPlayer.h"
#include "platform/picture/BmpFile.h"
#include "platform/picture/DibDecoder.h"
#include "platform/picture/IcoFile.h"
#include "platform/picture/PictureFile.h"
#include "platform/picture/PictureKind.h"
#include "platform/picture/PixelWindow.h"
#include "platform/picture/metafile/WmfFile.h"
#include "platform/picture/photo/FittedDib.h"
#include "platform/picture/photo/PhotoPlan.h"
#include "platform/picture/photo/PhotoReaders.h"

#include <functional>

namespace platform {
namespace {

// The memory for a part of a picture, in the screen's format.
struct ScreenImage {
    QImage image;
    PixelTarget target;
};

ScreenImage screenImageFor(const PixelRect& window)
{
    ScreenImage made;
    if (window.isEmpty())
        return made;
    made.image = allocateScreenImage(window.width, window.height);
    made.target = {reinterpret_cast<std::uint32_t*>(made.image.bits()), made.image.bytesPerLine() / 4};
    return made;
}

ScreenPicture screenPicture(QSize size, const PixelRect& window, ScreenImage made, Opacity opacity)
{
    if (opacity == Opacity::Transparent)
        made.image.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    return {size, QRect(window.x, window.y, window.width, window.height), std::move(made.image)};
}

// Makes the screen picture of a picture of `pictureSize`: allocates the
// visible part in the screen's format and lets `decode` fill it.
using WindowDecoder = std::function<Opacity(const PixelRect& window, const PixelTarget& target)>;

ScreenPicture decodeForScreen(QSize pictureSize, QSize screen, const WindowDecoder& decode)
{
    const PixelRect window = visiblePart(pictureSize.width(), pictureSize.height(), screen.width(), screen.height());
    ScreenImage made = screenImageFor(window);
    // Run even for an empty window: decoding is also where compressed data is checked.
    const Opacity opacity = decode(window, made.target);
    return screenPicture(pictureSize, window, std::move(made), opacity);
}

// A picture scaled as the plan says, decoded by `decode` into the plan's visible part.
ScreenPicture scaledForScreen(const PhotoPlan& plan, const std::function<Opacity(const PixelTarget& target)>& decode)
{
    ScreenImage made = screenImageFor(plan.visible);
    const Opacity opacity = decode(made.target);
    return screenPicture(QSize(plan.pictureWidth, plan.pictureHeight), plan.visible, std::move(made), opacity);
}

ScreenPicture loadBitmap(ByteSource& file, QSize screen, PictureFit fit)
{
    const DibImage bitmap = readBmpFile(file);
    const PhotoPlan plan = planPhoto({bitmap.width, bitmap.height}, screen.width(), screen.height(), fit);
    if (plan.scales())
        return scaledForScreen(plan, [&](const PixelTarget& target) {
            return decodeFittedDib(bitmap, file, plan, target, PictureKind::Bitmap);
        });
    return decodeForScreen(QSize(bitmap.width, bitmap.height), screen,
                           [&](const PixelRect& window, const PixelTarget& target) {
                               return decodeDibWindow(bitmap, file, window, target, PictureKind::Bitmap);
                           });
}

ScreenPicture loadPhoto(ByteSource& file, PictureKind kind, QSize screen, PictureFit fit)
{
    const std::unique_ptr<PhotoReader> reader = openPhotoReader(kind, file);
    const PhotoPlan plan = planPhoto(reader->shape(), screen.width(), screen.height(), fit);
    ScreenPicture picture =
        scaledForScreen(plan, [&](const PixelTarget& target) { return decodePhoto(*reader, plan, target); });
    picture.dateTaken = reader->dateTaken();
    return picture;
}

// Icons keep their size when fitted; filled, the part that shows is gathered (its mask settles over it) and scaled.
ScreenPicture loadIcon(ByteSource& file, QSize screen, PictureFit fit)
{
    const IconImage icon = readIcoFile(file);
    if (fit == PictureFit::FillScreen) {
        const PhotoPlan plan =
            planPhoto({icon.colours.width, icon.colours.height}, screen.width(), screen.height(), fit);
        if (plan.scales())
            return scaledForScreen(plan, [&](const PixelTarget& target) {
                return decodeScaledBands(
                    plan, target, plan.source.height,
                    [&](const PixelRect& window, const PixelTarget& to) { decodeIconWindow(icon, file, window, to); },
                    PictureKind::Icon);
            });
    }
    return decodeForScreen(QSize(icon.colours.width, icon.colours.height), screen,
                           [&](const PixelRect& window, const PixelTarget& target) {
                               return decodeIconWindow(icon, file, window, target);
                           });
}

} // namespace

OpenedPicture::OpenedPicture(const std::filesystem::path& hostFile, std::string_view nameForMessages,
                             const std::atomic<bool>* abandoned)
    : kind_(pictureKindOf(nameForMessages)), file_(std::make_unique<PictureFile>(hostFile, nameForMessages, abandoned))
{}

OpenedPicture::~OpenedPicture() = default;
const std::optional<FileIdentity>& OpenedPicture::identity() const { return file_->identity(); }
OpenedPicture::OpenedPicture(OpenedPicture&&) noexcept = default;
OpenedPicture& OpenedPicture::operator=(OpenedPicture&&) noexcept = default;

ScreenPicture OpenedPicture::decode(QSize screen, PictureFit fit) const
{
    if (isPhoto(kind_))
        return loadPhoto(*file_, kind_, screen, fit);
    switch (kind_) {
    case PictureKind::Icon: return loadIcon(*file_, screen, fit);
    case PictureKind::Metafile: return drawMetafile(readMetafile(), screen, fit);
    default: break;
    }
    return loadBitmap(*file_, screen, fit);
}

Metafile OpenedPicture::readMetafile() const { return readWmfFile(*file_); }

// A metafile is drawn, not decoded: filled, at the size that covers the screen.
ScreenPicture OpenedPicture::drawMetafile(const Metafile& metafile, QSize screen, PictureFit fit)
{
    QSize size(metafile.pixelWidth, metafile.pixelHeight);
    if (fit == PictureFit::FillScreen && !size.isEmpty() && !screen.isEmpty()) {
        const PixelRect filled = filledSize(size.width(), size.height(), screen.width(), screen.height());
        size = QSize(filled.width, filled.height);
    }
    const PixelRect window = visiblePart(size.width(), size.height(), screen.width(), screen.height());
    const QRect visible(window.x, window.y, window.width, window.height);
    return {size, visible, drawMetafilePart(metafile, visible, size)};
}

} // namespace platform
