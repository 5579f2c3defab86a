/*
 * Allocates an image for just the visible part of a picture, lets a callback fill it, and returns
 * it with the picture's full size.
 */
#include "platform/picture/ScreenImage.h"

#include <new>

namespace platform {

ScreenPicture decodeForScreen(QSize pictureSize, QSize screen, const WindowDecoder& decode)
{
    const PixelRect window = visiblePart(pictureSize.width(), pictureSize.height(), screen.width(), screen.height());
    QImage image;
    PixelTarget target;
    if (!window.isEmpty()) {
        // Both formats used here hold 32-bit pixels, so the image can be relabelled after decoding
        // without converting it.
        image = QImage(window.width, window.height, QImage::Format_RGB32);
        if (image.isNull())
            throw std::bad_alloc();
        // The stride is counted in pixels, bytesPerLine() in bytes.
        target = {reinterpret_cast<std::uint32_t*>(image.bits()), image.bytesPerLine() / 4};
    }
    // Run even for an empty window: decoding is also where compressed data is
    // checked.
    if (decode(window, target) == Opacity::Transparent)
        image.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    return {pictureSize, QRect(window.x, window.y, window.width, window.height), std::move(image)};
}

} // namespace platform
