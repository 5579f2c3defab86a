/*
 * Sets one property on a dialog's X window through Qt's own xcb connection, after turning the
 * property's name into an atom; without the xcb platform, a connection or the atom, it returns
 * with nothing changed.
 */
#include "platform/host/x11/DecorationHints.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace platform {

namespace {

// The Motif window manager hints, as window managers read them.
enum MotifFlags : std::uint32_t { MotifFunctions = 1u << 0, MotifDecorations = 1u << 1 };
enum MotifFunction : std::uint32_t { FunctionMove = 1u << 2 };
enum MotifDecoration : std::uint32_t { DecorationBorder = 1u << 1, DecorationTitle = 1u << 3 };

xcb_atom_t internAtom(xcb_connection_t* connection, std::string_view name)
{
    // The 0 lets the server create the atom when no client has named it yet, so XCB_ATOM_NONE
    // comes back only when the request fails.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

} // namespace

void setDialogDecorationHints(QWidget& window)
{
    // The offscreen platform answers for X11 too, without a connection of use.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    const xcb_atom_t hints = internAtom(connection, "_MOTIF_WM_HINTS");
    if (hints == XCB_ATOM_NONE)
        return;
    // flags, functions, decorations, input mode, status
    const std::array<std::uint32_t, 5> value{MotifFunctions | MotifDecorations, FunctionMove,
                                             DecorationBorder | DecorationTitle, 0, 0};
    // The value works out as {3, 4, 10, 0, 0}. Format 32 makes the length count 32-bit items, so
    // it is 5, not 20. winId() creates the native window if there is none yet.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()), hints, hints, 32,
                        static_cast<std::uint32_t>(value.size()), value.data());
}

} // namespace platform
