/*
 * Decodes one window of a bitmap with checked headers into 32-bit pixels and reports whether the
 * result is opaque. After testing the window against the picture, control takes one of two paths.
 * RLE data goes to the stream decoder; other data is fetched through WindowRows, checked against a
 * short palette, converted row by row and, where there is an alpha mask, settled by finishAlpha.
 * Bad data fails as the given picture kind, while a window outside the picture throws
 * std::invalid_argument.
 */
#include "platform/picture/DibDecoder.h"

#include "platform/picture/AlphaFinish.h"
#include "platform/picture/DibPalette.h"
#include "platform/picture/DibRle.h"
#include "platform/picture/DibRows.h"

#include <algorithm>
#include <stdexcept>

namespace platform {
namespace {

Opacity decodeRle(const DibImage& image, ByteSource& source, const PixelRect& window, const PixelTarget& target,
                  PictureKind kind)
{
    const std::int64_t written = decodeRleWindow(image, source, window, target, kind);
    // The RLE cursor only moves forward, so no pixel counts twice and a count equal to the area
    // proves that nothing was skipped.
    return written == window.area() ? Opacity::Opaque : Opacity::Transparent;
}

// The stored bytes that hold a window's columns, and the window's first
// pixel counted from the first of those bytes.
struct RowPart {
    std::size_t firstByte;
    std::size_t bytes;
    int firstX;
};

// With 4 bits, x 3 and width 4, the bits are 12 to 28: the part starts at byte 1, takes 3 bytes,
// and its first pixel is number 1 of that byte.
RowPart rowPart(const DibImage& image, const PixelRect& window)
{
    const auto bits = static_cast<std::uint64_t>(image.bitsPerPixel);
    const std::uint64_t firstBit = static_cast<std::uint64_t>(window.x) * bits;
    const std::uint64_t endBit = static_cast<std::uint64_t>(window.x + window.width) * bits;
    const int firstX = image.bitsPerPixel < 8 ? window.x % (8 / image.bitsPerPixel) : 0;
    return {static_cast<std::size_t>(firstBit / 8), static_cast<std::size_t>((endBit + 7) / 8 - firstBit / 8), firstX};
}

// Reads the window's row parts. Where a row shows most of itself, bands of whole rows come in one read; where it
// shows little, reading whole rows would bring in bytes nobody sees, so each row's part is read alone.
class WindowRows {
public:
    // A part of at least a third of the stride is read in bands of about 1 MiB; a stride beyond
    // that still gets one row.
    WindowRows(const DibImage& image, ByteSource& source, const PixelRect& window, const RowPart& part,
               PictureKind kind)
        : image_(image), source_(source), window_(window), part_(part), kind_(kind),
          bandRows_(part.bytes * 3 >= image.stride ? std::max<std::size_t>(1, bandBytes / image.stride) : 1)
    {}

    // The part of window row y; valid until the next call.
    const std::uint8_t* row(int y)
    {
        if (y < bandFirst_ || y >= bandEnd_)
            readBand(y);
        // The band starts at the part's first byte, so whole strides lead to the same column in
        // each row.
        const int stored = storedIndex(y);
        return band_.data() + static_cast<std::size_t>(stored - bandLowest_) * image_.stride;
    }

private:
    static constexpr std::size_t bandBytes = std::size_t{1} << 20;

    int storedIndex(int y) const
    {
        const int pictureRow = window_.y + y;
        return image_.topDown ? pictureRow : image_.height - 1 - pictureRow;
    }

    void readBand(int y)
    {
        bandFirst_ = y;
        bandEnd_ = static_cast<int>(
            std::min<std::int64_t>(window_.height, std::int64_t{y} + static_cast<std::int64_t>(bandRows_)));
        // In a bottom-up picture the band's last window row is stored first: with height 100 and
        // window y 10, rows 0 to 4 are stored at 89 down to 85.
        bandLowest_ = std::min(storedIndex(bandFirst_), storedIndex(bandEnd_ - 1));
        const auto rows = static_cast<std::size_t>(bandEnd_ - bandFirst_);
        const std::uint64_t at =
            image_.pixelsAt + static_cast<std::uint64_t>(bandLowest_) * image_.stride + part_.firstByte;
        // The last row is read only as far as its part, so the read does not run past the pixel
        // data.
        band_ = source_.readExactly(at, (rows - 1) * image_.stride + part_.bytes, kind_);
    }

    const DibImage& image_;
    ByteSource& source_;
    PixelRect window_;
    RowPart part_;
    PictureKind kind_;
    std::size_t bandRows_;
    int bandFirst_ = 0;
    int bandEnd_ = 0;
    int bandLowest_ = 0;
    // Borrowed from the source, so another read from it invalidates the band.
    Bytes band_;
};

Opacity decodeRows(const DibImage& image, ByteSource& source, const PixelRect& window, const PixelTarget& target,
                   PictureKind kind)
{
    const RowDecoder decodeRow = rowDecoderFor(image);
    const RowPart part = rowPart(image, window);
    const bool checksIndices = hasShortPalette(image);
    WindowRows rows(image, source, window, part, kind);
    for (int y = 0; y < window.height; ++y) {
        const std::uint8_t* row = rows.row(y);
        if (checksIndices && hasIndexPastPalette(image, row, part.firstX, window.width))
            failInvalid(kind);
        decodeRow(row, part.firstX, window.width, target.row(y));
    }
    // Whether the alpha channel is used depends on all the window's pixels, so this waits until
    // the last row is done.
    if (image.masks.alpha != 0)
        return finishAlpha(window.width, window.height, target);
    return Opacity::Opaque;
}

} // namespace

Opacity decodeDibWindow(const DibImage& image, ByteSource& source, const PixelRect& window, const PixelTarget& target,
                        PictureKind kind)
{
    // Subtracting from the picture's size, once x and y are known not to be negative, avoids the
    // overflow that x + width could cause.
    const bool inside = window.x >= 0 && window.y >= 0 && window.width <= image.width - window.x &&
                        window.height <= image.height - window.y;
    if (!window.isEmpty() && !inside)
        throw std::invalid_argument("the window must lie inside the picture");
    // Comes before the empty test so that an RLE stream is checked even when nothing of it shows.
    if (image.encoding == DibEncoding::Rle8 || image.encoding == DibEncoding::Rle4)
        return decodeRle(image, source, window, target, kind);
    if (window.isEmpty())
        return Opacity::Opaque;
    return decodeRows(image, source, window, target, kind);
}

} // namespace platform
