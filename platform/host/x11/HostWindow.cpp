#include "platform/host/x11/HostWindow.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>

#include <xcb/xcb.h>

#include <cstdlib>
#include <string>

namespace {

xcb_connection_t* connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        throw HostWindow::Missing("drawing in another window needs an X11 display");
    return x11->connection();
}

std::string hex(std::uint32_t id) { return "0x" + QString::number(id, 16).toStdString(); }

} // namespace

HostWindow::HostWindow(std::uint32_t id, QObject* parent) : QObject(parent), id_(id)
{
    xcb_connection_t* x = connection();
    const auto missing = [id] { return Missing("there is no window " + hex(id)); };

    // Our own event mask on the window is added to, not replaced: on the root window Qt has one of its own.
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, id), nullptr);
    if (!attributes)
        throw missing();
    const std::uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    std::free(attributes);
    xcb_change_window_attributes(x, id, XCB_CW_EVENT_MASK, &mask);

    // Asked after the mask is set, so a change in between is not missed.
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(x, xcb_get_geometry(x, id), nullptr);
    if (!geometry)
        throw missing();
    size_ = QSize(geometry->width, geometry->height);
    isRoot_ = geometry->root == id;
    std::free(geometry);

    window_.reset(QWindow::fromWinId(id));
    QCoreApplication::instance()->installNativeEventFilter(this);
}

HostWindow::~HostWindow()
{
    // The windows put into the host are Qt children of it; they belong to
    // their widgets, which delete them themselves.
    for (QWindow* embedded : window_->findChildren<QWindow*>(Qt::FindDirectChildrenOnly))
        embedded->setParent(nullptr);
}

std::uint32_t HostWindow::rootWindowId()
{
    const xcb_setup_t* setup = xcb_get_setup(connection());
    return xcb_setup_roots_iterator(setup).data->root;
}

bool HostWindow::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7f) {
    case XCB_CONFIGURE_NOTIFY: {
        const auto* configure = static_cast<const xcb_configure_notify_event_t*>(message);
        const QSize size(configure->width, configure->height);
        if (configure->window == id_ && size != size_) {
            size_ = size;
            emit resized(size);
        }
        break;
    }
    case XCB_DESTROY_NOTIFY:
        if (static_cast<const xcb_destroy_notify_event_t*>(message)->window == id_)
            emit gone();
        break;
    default: break;
    }
    // Qt sees every event as before.
    return false;
}
