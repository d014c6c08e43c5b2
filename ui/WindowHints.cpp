/*
 * Uses the X11 connection Qt exposes to append the skip-taskbar and skip-pager atoms to a window's
 * _NET_WM_STATE property. It returns without touching the window when there is no X11 connection
 * or any of the three atoms cannot be interned.
 */
#include "ui/WindowHints.h"

#include "ui/XcbReply.h"

#include <QGuiApplication>
#include <QWidget>
#include <array>
#include <cstring>
#include <xcb/xcb.h>

namespace lv::ui {
namespace {

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name) {
    // only_if_exists is 0, so the server creates the atom if needed; the reply is waited for, and
    // a null reply gives XCB_ATOM_NONE, with XcbReply freeing the reply.
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    const XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

} // namespace

void keepOutOfTaskbar(QWidget& window) {
    // qGuiApp is null before a QGuiApplication exists, and nativeInterface gives null when the
    // platform is not X11.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return;
    xcb_connection_t* connection = x11->connection();
    const xcb_atom_t state = internAtom(connection, "_NET_WM_STATE");
    const std::array<xcb_atom_t, 2> skip{internAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                         internAtom(connection, "_NET_WM_STATE_SKIP_PAGER")};
    if (state == XCB_ATOM_NONE || skip[0] == XCB_ATOM_NONE || skip[1] == XCB_ATOM_NONE) return;
    // Set on the window before it is mapped; Qt adds its own states (full screen) to these when it maps.
    const auto id = static_cast<xcb_window_t>(window.winId());
    // Append mode keeps any states already in the property; the data is two 32-bit atoms.
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(skip.size()), skip.data());
    // Flushed so the request reaches the server now rather than waiting in xcb's buffer.
    xcb_flush(connection);
}

} // namespace lv::ui
