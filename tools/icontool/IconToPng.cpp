// Build-time helper: writes the program icon as a PNG of a given size, the
// form desktop icon themes want. The icon is pixel art, so it is scaled by
// nearest neighbour (each pixel takes the colour under its centre): an exact
// multiple of the icon's size repeats each pixel, other sizes stay as crisp,
// with no blended colours.
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// The 32 x 32 image of an icon file, otherwise its largest.
QImage iconImage(QImageReader& reader)
{
    QImage chosen;
    const int count = std::max(1, reader.imageCount());
    for (int index = 0; index < count; ++index) {
        if (index > 0 && !reader.jumpToImage(index))
            break;
        const QImage image = reader.read();
        if (image.isNull())
            break;
        if (image.size() == QSize(32, 32))
            return image;
        if (chosen.isNull() || image.width() > chosen.width())
            chosen = image;
    }
    return chosen;
}

QImage nearestNeighbour(const QImage& source, int size)
{
    QImage scaled(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y) {
        const int sourceY = (2 * y + 1) * source.height() / (2 * size);
        for (int x = 0; x < size; ++x) {
            const int sourceX = (2 * x + 1) * source.width() / (2 * size);
            scaled.setPixel(x, y, source.pixel(sourceX, sourceY));
        }
    }
    return scaled;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int size = argc == 4 ? std::atoi(argv[2]) : 0;
    if (size <= 0) {
        std::fprintf(stderr, "usage: %s ICON.ico SIZE OUTPUT.png\n", argv[0]);
        return 2;
    }
    QImageReader reader(QString::fromLocal8Bit(argv[1]));
    const QImage icon = iconImage(reader);
    if (icon.isNull()) {
        std::fprintf(stderr, "%s: cannot read %s: %s\n", argv[0], argv[1], qPrintable(reader.errorString()));
        return 1;
    }
    if (!nearestNeighbour(icon.convertToFormat(QImage::Format_ARGB32), size)
             .save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[3]);
        return 1;
    }
    return 0;
}
