/*
 * Loads monochrome Windows cursors from the program's resources and looks up pointers by index.
 * loadCursor() checks the file's bytes, then turns its XOR and AND rows pixel by pixel into a
 * CursorMasks, which the display's window system, or maskCursor() without one, makes into a
 * QCursor. The byte helpers test no bounds, so the size checks must come before the reads.
 */
#include "platform/widgets/CursorTable.h"

#include "platform/base/Errors.h"
#include "platform/widgets/Application.h"

#include <QBitmap>
#include <QFile>
#include <QImage>

#include <cstdint>
#include <vector>

namespace platform {

QCursor CursorTable::at(int index) const
{
    const auto found = cursors_.find(index);
    return found == cursors_.end() ? QCursor(Qt::ArrowCursor) : found->second;
}

namespace {

// Starts from the highest byte, so the first one lands in the low bits: the bytes 20 01 (hex) give
// 0x01, then 0x0120.
std::uint32_t little(const QByteArray& bytes, qsizetype at, int width)
{
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

// The first pixel is the high bit: x = 10 reads the row's second byte, shifted right by 5.
bool maskBit(const QByteArray& bytes, qsizetype rowStart, int x)
{
    return (static_cast<std::uint8_t>(bytes[rowStart + x / 8]) >> (7 - x % 8)) & 1;
}

} // namespace

QCursor loadCursor(const QString& name)
{
    QFile file(QStringLiteral(":/cursors/%1.cur").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        throw Error("Cannot load cursor " + name.toStdString());
    const QByteArray bytes = file.readAll();
    const auto invalid = [&] { return Error("Cursor " + name.toStdString() + " is not valid"); };

    // Directory (6 bytes), one entry (16), then a monochrome DIB: header,
    // two palette entries, the XOR rows and the AND rows, bottom-up.
    if (bytes.size() < 22 || little(bytes, 2, 2) != 2 || little(bytes, 4, 2) < 1)
        throw invalid();
    const int hotX = static_cast<int>(little(bytes, 10, 2));
    const int hotY = static_cast<int>(little(bytes, 12, 2));
    const qsizetype dib = little(bytes, 18, 4);
    if (dib + 40 > bytes.size())
        throw invalid();
    const int width = static_cast<int>(little(bytes, dib + 4, 4));
    const int height = static_cast<int>(little(bytes, dib + 8, 4)) / 2; // XOR and AND halves
    const auto bitCount = little(bytes, dib + 14, 2);
    const qsizetype headerSize = little(bytes, dib, 4);
    // DIB rows are padded to four bytes: 32 pixels take 4 bytes, 33 take 8.
    const qsizetype stride = ((width + 31) / 32) * 4;
    const qsizetype xorRows = dib + headerSize + 2 * 4;
    const qsizetype andRows = xorRows + stride * height;
    if (bitCount != 1 || width <= 0 || width > 256 || height <= 0 || height > 256 ||
        andRows + stride * height > bytes.size())
        throw invalid();

    // Windows: AND 0 / XOR 0 black, 0/1 white, 1/0 transparent, 1/1 inverted.
    CursorMasks masks(QSize(width, height), QPoint(hotX, hotY));
    for (int y = 0; y < height; ++y) {
        // The file's last row is the top one: with a height of 32, y = 0 reads row 31.
        const qsizetype row = height - 1 - y;
        for (int x = 0; x < width; ++x) {
            const bool andBit = maskBit(bytes, andRows + row * stride, x);
            const bool xorBit = maskBit(bytes, xorRows + row * stride, x);
            // Equal bits set the shape, a clear AND bit sets the mask: 0/0 becomes shape 1, mask
            // 1; 1/1 becomes shape 1, mask 0.
            masks.set(x, y, andBit == xorBit, !andBit);
        }
    }
    WindowSystem* system = Application::currentWindowSystem();
    return system ? system->makeCursor(masks) : maskCursor(masks);
}

// Rows round up to whole bytes as in byteOf(). mask copies the zeros of shape, so shape must be
// declared before it.
CursorMasks::CursorMasks(QSize pixels, QPoint hot)
    : size(pixels), shape(static_cast<std::size_t>((pixels.width() + 7) / 8 * pixels.height()), 0), mask(shape),
      hotSpot(hot)
{}

void CursorMasks::set(int x, int y, bool shapeSet, bool maskSet)
{
    const std::size_t at = byteOf(x, y);
    shape[at] = static_cast<uchar>(shapeSet ? shape[at] | bitOf(x) : shape[at] & ~bitOf(x));
    mask[at] = static_cast<uchar>(maskSet ? mask[at] | bitOf(x) : mask[at] & ~bitOf(x));
}

QCursor maskCursor(const CursorMasks& masks)
{
    // Format_Mono takes the high bit first, as bitOf() does; fromData's default takes the low bit
    // first and would mirror each eight pixels.
    return QCursor(QBitmap::fromData(masks.size, masks.shape.data(), QImage::Format_Mono),
                   QBitmap::fromData(masks.size, masks.mask.data(), QImage::Format_Mono), masks.hotSpot.x(),
                   masks.hotSpot.y());
}

} // namespace platform
