#include "saver/Main.h"

#include "saver/HostWindow.h"
#include "platform/widgets/Application.h"

#include <QWindow>

void TFormMain::showInWindow(std::uint32_t hostId)
{
    // Made first: when the window is missing, nothing has changed yet.
    auto* host = new HostWindow(hostId, this);

    // Input goes through to the host: the daemon ends the saver and hides
    // the pointer, and a preview must not end when the pointer crosses it.
    // Bypassing the window manager matters for the root window only, whose
    // children it would otherwise frame.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint |
                   Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
    setFocusPolicy(Qt::NoFocus);
    winId();
    windowHandle()->setParent(host->window());
    setGeometry(QRect(QPoint(0, 0), host->size()));
    ui.Image->setViewport(host->size());

    connect(host, &HostWindow::resized, this, [this](QSize size) { resize(size); });
    connect(host, &HostWindow::gone, this, &TFormMain::stopSaver);

    show();
    // On the root window the saver is the desktop's background, under every
    // other window.
    if (host->isRoot())
        lower();
}

void TFormMain::stopSaver()
{
    hide();
    for (const auto& cover : covers_)
        cover->hide();
    platform::Application::current().terminate();
}
