/*
 * Turns an opened bitmap, icon or metafile into the part of it that a screen shows. Bitmaps and
 * icons have their headers read first, which gives the size, and then share one path that works
 * out the window, allocates it and has the format's decoder fill it. Metafiles use the same window
 * but draw it themselves.
 */
#include "platform/picture/ScreenPicture.h"

#include "platform/picture/BmpFile.h"
#include "platform/picture/DibDecoder.h"
#include "platform/picture/IcoFile.h"
#include "platform/picture/PictureFile.h"
#include "platform/picture/PictureKind.h"
#include "platform/picture/PixelWindow.h"
#include "platform/picture/ScreenImageMemory.h"
#include "platform/picture/metafile/WmfFile.h"
#include "platform/picture/metafile/WmfPlayer.h"

#include <functional>

namespace platform {
namespace {

// Makes the screen picture of a picture of `pictureSize`: allocates the
// visible part in the screen's format and lets `decode` fill it.
using WindowDecoder = std::function<Opacity(const PixelRect& window, const PixelTarget& target)>;

// When decode reports Transparent, only the image's format label changes: both formats hold 32-bit
// pixels, so nothing is converted.
ScreenPicture decodeForScreen(QSize pictureSize, QSize screen, const WindowDecoder& decode)
{
    // A picture 1001 wide on a screen 800 wide has the offset -201 / 2 = -100, so the window
    // starts at x = 100 and 101 columns are cut on the right.
    const PixelRect window = visiblePart(pictureSize.width(), pictureSize.height(), screen.width(), screen.height());
    QImage image;
    PixelTarget target;
    // For an empty window the image stays null and the target has no memory, so decode must not
    // write.
    if (!window.isEmpty()) {
        image = allocateScreenImage(window.width, window.height);
        // Qt counts a line in bytes, the target in 32-bit pixels, hence the division by 4.
        target = {reinterpret_cast<std::uint32_t*>(image.bits()), image.bytesPerLine() / 4};
    }
    // Run even for an empty window: decoding is also where compressed data is
    // checked.
    if (decode(window, target) == Opacity::Transparent)
        image.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    return {pictureSize, QRect(window.x, window.y, window.width, window.height), std::move(image)};
}

ScreenPicture loadBitmap(ByteSource& file, QSize screen)
{
    const DibImage bitmap = readBmpFile(file);
    return decodeForScreen(QSize(bitmap.width, bitmap.height), screen,
                           [&](const PixelRect& window, const PixelTarget& target) {
                               // Capturing by reference works because decodeForScreen calls this
                               // before it returns, while bitmap and file still live.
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
    // The drawing gets no file, so metafile must already hold all it needs.
    return {size, visible, drawMetafilePart(metafile, visible)};
}

} // namespace

// The kind comes from nameForMessages alone; the extension of hostFile plays no part.
OpenedPicture::OpenedPicture(const std::filesystem::path& hostFile, std::string_view nameForMessages)
    : kind_(pictureKindOf(nameForMessages)), file_(std::make_unique<PictureFile>(hostFile, nameForMessages))
{}

OpenedPicture::~OpenedPicture() = default;
OpenedPicture::OpenedPicture(OpenedPicture&&) noexcept = default;
OpenedPicture& OpenedPicture::operator=(OpenedPicture&&) noexcept = default;

// Reads go through file_, whose buffer changes although this method is const, so two threads must
// not decode one object at once.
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
    // The temporary keeps the file open until decode has returned, then closes it.
    return OpenedPicture(hostFile, nameForMessages).decode(screen);
}

} // namespace platform
