#include "platform/widgets/Form.h"

#include "platform/widgets/Application.h"
#include "platform/widgets/Handler.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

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
    borderStyle_ = style;
    switch (style) {
    case BorderStyle::None: setWindowFlags(Qt::Window | Qt::FramelessWindowHint); break;
    case BorderStyle::Single:
    case BorderStyle::Dialog:
        // A caption bar and nothing else: no system menu, no close box, no minimise or maximise box. Both are
        // dialogs to the window manager, which draws the frame its own way either way.
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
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
    // The window that opened this one is the modal window whose loop runs now; the window manager keeps this one
    // over it, and minimises or restores the two together.
    QWidget* opener = QApplication::activeModalWidget();
    if (hasCaption()) {
        winId();
        windowHandle()->setTransientParent(opener && opener != this ? opener->windowHandle() : nullptr);
    }
    setWindowModality(Qt::ApplicationModal);
    show();
    QEventLoop loop;
    modalLoop_ = &loop;
    if (isVisible())
        loop.exec();
    modalLoop_ = nullptr;
    if (WindowSystem* system = Application::currentWindowSystem())
        system->waitForLastFrame(*this);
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
        // The window manager reads the hints when the window is mapped, which follows this event.
        WindowSystem* system = Application::currentWindowSystem();
        if (hasCaption() && system)
            system->setDialogDecorationHints(*this);
        if (centreOnFirstShow_ && !shownBefore_)
            centreOnScreen();
        shownBefore_ = true;
        runHandler([this] { FormShow(); });
    }
    QWidget::showEvent(event);
}

void Form::closeEvent(QCloseEvent* event)
{
    // The window manager's close (the windows have no close box, but Alt+F4 still asks, and openbox shows the box
    // whatever the hints say) ends a modal showing like closing it from the program.
    if (modalLoop_) {
        modalResult_ = ModalResult::Cancel;
        modalLoop_->quit();
    }
    QWidget::closeEvent(event);
}

void Form::changeEvent(QEvent* event)
{
    // A window manager that offers minimising anyway (openbox ignores the hints that forbid it) gets the window
    // back at once; a minimised modal window would leave the windows beneath it disabled and out of reach.
    if (event->type() == QEvent::WindowStateChange && hasCaption() && (windowState() & Qt::WindowMinimized)) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (isVisible() && (windowState() & Qt::WindowMinimized))
                    showNormal();
            },
            Qt::QueuedConnection);
    }
    QWidget::changeEvent(event);
}

} // namespace platform
