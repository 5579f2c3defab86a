// What Qt itself costs on the start-up benchmark's road: the least a Qt
// Widgets program does to show a picture centred on a black screen. It reads
// the file with Qt's own image readers (with --fit, at the size that fits the
// screen when it is larger: the readers that can scale while decoding do) and
// paints it in one frameless full-screen window, with none of the program's
// windows, settings or decoders. It ends with status 1, showing nothing, when
// Qt cannot read the file; --can-read only tells whether Qt has a reader for
// it. Usage: screensa_qt_client [--fit | --can-read] FILE
#include <QApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include <cstring>
#include <utility>

namespace {

class PictureWindow : public QWidget {
public:
    explicit PictureWindow(QImage picture) : picture_(std::move(picture))
    {
        setWindowFlags(Qt::FramelessWindowHint);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        painter.drawImage(QPoint((width() - picture_.width()) / 2, (height() - picture_.height()) / 2), picture_);
    }

private:
    QImage picture_;
};

QImage readPicture(const QString& file, bool fit, QSize screen)
{
    QImageReader reader(file);
    const QSize size = reader.size();
    if (fit && (size.width() > screen.width() || size.height() > screen.height()))
        reader.setScaledSize(size.scaled(screen, Qt::KeepAspectRatio));
    return reader.read();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--can-read") == 0)
        return QImageReader(QString::fromLocal8Bit(argv[2])).canRead() ? 0 : 1;
    const bool fit = argc == 3 && std::strcmp(argv[1], "--fit") == 0;
    if (argc != 2 && !fit)
        return 2;
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QImage picture = readPicture(QString::fromLocal8Bit(argv[argc - 1]), fit, screen.size());
    if (picture.isNull())
        return 1;
    PictureWindow window(picture);
    // The screen's size itself: without a window manager nobody else would make it full-screen.
    window.setGeometry(screen);
    window.show();
    return QApplication::exec();
}
