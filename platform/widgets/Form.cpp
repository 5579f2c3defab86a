#include "platform/widgets/Form.h"

#include "platform/widgets/Handler.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>

namespace platform {

QFont designFont(int pixelHeight, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

Form::Form(QWidget* parent) : QWidget(parent) {}

Form::~Form()
{
    if (modalLoop_)
        modalLoop_->quit();
}

void Form::setBorderStyle(BorderStyle style)
{
    switch (style) {
    case BorderStyle::None:
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        break;
    case BorderStyle::Single:
    case BorderStyle::Dialog:
        // A caption bar and nothing else: no system menu, no close box, no
        // minimise or maximise box.
        setWindowFlags((style == BorderStyle::Dialog ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint |
                       Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
        break;
    }
}

void Form::setClientSize(int width, int height) { setFixedSize(width, height); }

void Form::centreOnScreen()
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize outer = frameGeometry().size().expandedTo(size());
    move(area.x() + std::max(0, (area.width() - outer.width()) / 2),
         area.y() + std::max(0, (area.height() - outer.height()) / 2));
}

ModalResult Form::showModal()
{
    modalResult_ = ModalResult::None;
    setWindowModality(Qt::ApplicationModal);
    show();
    QEventLoop loop;
    modalLoop_ = &loop;
    if (isVisible())
        loop.exec();
    modalLoop_ = nullptr;
    hide();
    setWindowModality(Qt::NonModal);
    return modalResult_;
}

void Form::closeForm()
{
    if (modalLoop_) {
        modalResult_ = ModalResult::Cancel;
        modalLoop_->quit();
    } else {
        hide();
    }
}

void Form::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) {
        if (centreOnFirstShow_ && !shownBefore_)
            centreOnScreen();
        shownBefore_ = true;
        runHandler([this] { FormShow(); });
    }
    QWidget::showEvent(event);
}

void Form::closeEvent(QCloseEvent* event)
{
    // The window manager's close (the windows have no close box, but Alt+F4
    // still asks) ends a modal showing like closing it from the program.
    if (modalLoop_) {
        modalResult_ = ModalResult::Cancel;
        modalLoop_->quit();
    }
    QWidget::closeEvent(event);
}

} // namespace platform
