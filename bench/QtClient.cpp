// What Qt itself costs on the start-up benchmark's road: the least a Qt
// Widgets program does to show a bitmap centred on a black screen. It reads
// the whole file with Qt's own reader and paints it in one frameless
// full-screen window, with none of the program's windows, settings or
// decoder. Usage: screensa_qt_client FILE.BMP
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QWidget>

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

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    PictureWindow window(QImage(QString::fromLocal8Bit(argv[1])));
    // The screen's size itself: without a window manager nobody else would make it full-screen.
    window.setGeometry(QGuiApplication::primaryScreen()->geometry());
    window.show();
    return QApplication::exec();
}
