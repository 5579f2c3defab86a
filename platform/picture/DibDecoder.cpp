#include "platform/picture/DibDecoder.h"

#include "platform/picture/AlphaFinish.h"
#include "platform/picture/DibRle.h"
#include "platform/picture/DibRows.h"

#include <algorithm>
#include <stdexcept>

namespace platform {
namespace {

void clearWindow(const PixelRect& window, const PixelTarget& target)
{
    for (int y = 0; y < window.height; ++y)
        std::fill_n(target.row(y), window.width, 0u);
}

Opacity decodeRle(const DibImage& image, const PixelRect& window, const PixelTarget& target, PictureKind kind)
{
    clearWindow(window, target);
    const std::int64_t written = decodeRleWindow(image, window, target, kind);
    return written == window.area() ? Opacity::Opaque : Opacity::Transparent;
}

Opacity decodeRows(const DibImage& image, const PixelRect& window, const PixelTarget& target)
{
    const RowDecoder decodeRow = rowDecoderFor(image);
    for (int y = 0; y < window.height; ++y)
        decodeRow(image.storedRow(window.y + y), window.x, window.width, target.row(y));
    if (image.masks.alpha != 0)
        return finishAlpha(window.width, window.height, target);
    return Opacity::Opaque;
}

} // namespace

Opacity decodeDibWindow(const DibImage& image, const PixelRect& window, const PixelTarget& target,
                        PictureKind kind)
{
    const bool inside = window.x >= 0 && window.y >= 0 && window.width <= image.width - window.x &&
                        window.height <= image.height - window.y;
    if (!window.isEmpty() && !inside)
        throw std::invalid_argument("the window must lie inside the picture");
    if (image.encoding == DibEncoding::Rle8 || image.encoding == DibEncoding::Rle4)
        return decodeRle(image, window, target, kind);
    if (window.isEmpty())
        return Opacity::Opaque;
    return decodeRows(image, window, target);
}

} // namespace platform
