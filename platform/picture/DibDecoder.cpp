#include "platform/picture/DibDecoder.h"

#include "platform/picture/AlphaFinish.h"
#include "platform/picture/DibRle.h"
#include "platform/picture/DibRows.h"

#include <stdexcept>

namespace platform {
namespace {

Opacity decodeRle(const DibImage& image, const PixelRect& window, const PixelTarget& target, PictureKind kind)
{
    const std::int64_t written = decodeRleWindow(image, window, target, kind);
    return written == window.area() ? Opacity::Opaque : Opacity::Transparent;
}

// The stored bytes that hold a window's columns, and the window's first
// pixel counted from the first of those bytes.
struct RowPart {
    std::size_t firstByte;
    std::size_t bytes;
    int firstX;
};

RowPart rowPart(const DibImage& image, const PixelRect& window)
{
    const auto bits = static_cast<std::uint64_t>(image.bitsPerPixel);
    const std::uint64_t firstBit = static_cast<std::uint64_t>(window.x) * bits;
    const std::uint64_t endBit = static_cast<std::uint64_t>(window.x + window.width) * bits;
    const int firstX = image.bitsPerPixel < 8 ? window.x % (8 / image.bitsPerPixel) : 0;
    return {static_cast<std::size_t>(firstBit / 8), static_cast<std::size_t>((endBit + 7) / 8 - firstBit / 8), firstX};
}

Opacity decodeRows(const DibImage& image, const PixelRect& window, const PixelTarget& target,
                   const StoredBytesReader& readStored)
{
    const RowDecoder decodeRow = rowDecoderFor(image);
    const RowPart part = rowPart(image, window);
    for (int y = 0; y < window.height; ++y) {
        const std::uint8_t* row = image.storedRow(window.y + y);
        if (readStored)
            decodeRow(readStored(row + part.firstByte, part.bytes), part.firstX, window.width, target.row(y));
        else
            decodeRow(row, window.x, window.width, target.row(y));
    }
    if (image.masks.alpha != 0)
        return finishAlpha(window.width, window.height, target);
    return Opacity::Opaque;
}

} // namespace

Opacity decodeDibWindow(const DibImage& image, const PixelRect& window, const PixelTarget& target,
                        PictureKind kind, const StoredBytesReader& readStored)
{
    const bool inside = window.x >= 0 && window.y >= 0 && window.width <= image.width - window.x &&
                        window.height <= image.height - window.y;
    if (!window.isEmpty() && !inside)
        throw std::invalid_argument("the window must lie inside the picture");
    if (image.encoding == DibEncoding::Rle8 || image.encoding == DibEncoding::Rle4)
        return decodeRle(image, window, target, kind);
    if (window.isEmpty())
        return Opacity::Opaque;
    return decodeRows(image, window, target, readStored);
}

} // namespace platform
