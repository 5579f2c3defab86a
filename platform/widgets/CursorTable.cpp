#include "platform/widgets/CursorTable.h"

#include "platform/base/Errors.h"

#include <QBitmap>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>

#include <cstdint>
#include <vector>

namespace platform {

QCursor CursorTable::at(int index) const
{
    const auto found = cursors_.find(index);
    return found == cursors_.end() ? QCursor(Qt::ArrowCursor) : found->second;
}

namespace {

std::uint32_t little(const QByteArray& bytes, qsizetype at, int width)
{
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

bool maskBit(const QByteArray& bytes, qsizetype rowStart, int x)
{
    return (static_cast<std::uint8_t>(bytes[rowStart + x / 8]) >> (7 - x % 8)) & 1;
}

// Qt's masks as a picture: transparent where the mask is clear, black where
// the shape bit is set, white elsewhere.
QImage cursorPicture(QSize size, const std::vector<uchar>& shape, const std::vector<uchar>& mask)
{
    const int bytesPerRow = (size.width() + 7) / 8;
    QImage picture(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const auto at = static_cast<std::size_t>(y * bytesPerRow + x / 8);
            const auto bit = static_cast<uchar>(0x80u >> (x % 8));
            const QRgb colour = (shape[at] & bit) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
            picture.setPixel(x, y, (mask[at] & bit) ? colour : qRgba(0, 0, 0, 0));
        }
    }
    return picture;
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
    const qsizetype stride = ((width + 31) / 32) * 4;
    const qsizetype xorRows = dib + headerSize + 2 * 4;
    const qsizetype andRows = xorRows + stride * height;
    if (bitCount != 1 || width <= 0 || width > 256 || height <= 0 || height > 256 ||
        andRows + stride * height > bytes.size())
        throw invalid();

    // Windows: AND 0 / XOR 0 black, 0/1 white, 1/0 transparent, 1/1 inverted.
    // Qt: mask 0 is transparent; bitmap 1 is black where the mask is set and
    // inverts where it is not.
    const qsizetype bytesPerRow = (width + 7) / 8;
    std::vector<uchar> shape(static_cast<std::size_t>(bytesPerRow * height), 0);
    std::vector<uchar> mask(shape.size(), 0);
    for (int y = 0; y < height; ++y) {
        const qsizetype row = height - 1 - y;
        for (int x = 0; x < width; ++x) {
            const bool andBit = maskBit(bytes, andRows + row * stride, x);
            const bool xorBit = maskBit(bytes, xorRows + row * stride, x);
            const auto at = static_cast<std::size_t>(y * bytesPerRow + x / 8);
            const auto bit = static_cast<uchar>(0x80u >> (x % 8));
            if (andBit == xorBit)
                shape[at] |= bit;
            if (!andBit)
                mask[at] |= bit;
        }
    }
    const QSize size(width, height);
    // Qt's Wayland plugin draws only a cursor's picture, and one of masks has
    // none (it cannot map a buffer of 0 bytes): there it is a picture, inverted
    // pixels black, as a compositor cannot invert.
    if (QGuiApplication::platformName() == QLatin1String("wayland"))
        return QCursor(QPixmap::fromImage(cursorPicture(size, shape, mask)), hotX, hotY);
    return QCursor(QBitmap::fromData(size, shape.data(), QImage::Format_Mono),
                   QBitmap::fromData(size, mask.data(), QImage::Format_Mono), hotX, hotY);
}

} // namespace platform
