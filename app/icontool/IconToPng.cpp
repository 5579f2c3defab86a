// Build-time helper: writes the program icon's 32 x 32 image as the PNG that
// desktop icon themes want.
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s ICON.ico OUTPUT.png\n", argv[0]);
        return 2;
    }
    QImageReader reader(QString::fromLocal8Bit(argv[1]));
    QImage chosen;
    // An icon file may hold several sizes: the 32 x 32 one is the icon,
    // otherwise the largest.
    const int count = std::max(1, reader.imageCount());
    for (int index = 0; index < count; ++index) {
        if (index > 0 && !reader.jumpToImage(index))
            break;
        const QImage image = reader.read();
        if (image.isNull())
            break;
        if (image.size() == QSize(32, 32)) {
            chosen = image;
            break;
        }
        if (chosen.isNull() || image.width() > chosen.width())
            chosen = image;
    }
    if (chosen.isNull()) {
        std::fprintf(stderr, "%s: cannot read %s: %s\n", argv[0], argv[1], qPrintable(reader.errorString()));
        return 1;
    }
    if (chosen.size() != QSize(32, 32))
        chosen = chosen.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (!chosen.convertToFormat(QImage::Format_ARGB32).save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
