#include "ui/HostWindow.h"

#include "platform/core/Errors.h"
#include "ui/XcbReply.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <charconv>
#include <cstdint>
#include <xcb/xcb.h>

namespace lv::ui {
namespace {

// Qt's X11 connection when the application runs on xcb; otherwise one of our own for the call.
class XConnection {
  public:
    XConnection() {
        auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (x11 && x11->connection()) {
            connection_ = x11->connection();
            return;
        }
        if (qGuiApp) return; // another platform (offscreen): no X11 at all
        own_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(own_)) return;
        connection_ = own_;
    }
    ~XConnection() {
        if (own_) xcb_disconnect(own_);
    }
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;
    xcb_connection_t* get() const { return connection_; }

  private:
    xcb_connection_t* connection_ = nullptr;
    xcb_connection_t* own_ = nullptr;
};

std::optional<QSize> windowSize(xcb_connection_t* connection, xcb_window_t window) {
    // Geometry alone also answers for a pixmap: ask for window attributes first.
    const auto attributesCookie = xcb_get_window_attributes(connection, window);
    const auto geometryCookie = xcb_get_geometry(connection, window);
    const XcbReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, attributesCookie, nullptr));
    const XcbReply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, geometryCookie, nullptr));
    if (!attributes || !geometry) return std::nullopt;
    return QSize(geometry->width, geometry->height);
}

std::optional<unsigned long> hackWindowId(std::string_view option, const std::string* value) {
    if (!value) throw Error(std::string(option) + " needs a window id");
    const auto id = parseWindowId(*value);
    if (!id)
        throw Error(std::string(option) + " needs a window id in decimal or 0x hexadecimal, not \"" + *value +
                    "\"");
    return id;
}

} // namespace

std::optional<unsigned long> parseWindowId(std::string_view text) {
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<THackTarget> parseHackArguments(std::span<const std::string> arguments,
                                              const char* environmentWindow) {
    bool root = false;
    std::optional<unsigned long> window;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--root" || argument == "-root") {
            root = true;
        } else if (argument == "--window-id" || argument == "-window-id") {
            window = hackWindowId(argument, i + 1 < arguments.size() ? &arguments[i + 1] : nullptr);
            ++i;
        } else if (argument.starts_with("--window-id=")) {
            const std::string value = argument.substr(std::string_view("--window-id=").size());
            window = hackWindowId("--window-id", &value);
        }
    }
    if (window) return THackTarget{*window, false};
    if (!root) return std::nullopt;
    if (environmentWindow) {
        // The daemon's own window for this screen; a value that is no id falls back to the root window.
        if (const auto id = parseWindowId(environmentWindow)) return THackTarget{*id, false};
    }
    return THackTarget{0, true};
}

std::optional<unsigned long> rootWindow() {
    const XConnection connection;
    if (!connection.get()) return std::nullopt;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data;
    if (!screen) return std::nullopt;
    return screen->root;
}

std::optional<QSize> foreignWindowSize(unsigned long window) {
    if (window == 0 || window > UINT32_MAX) return std::nullopt;
    const XConnection connection;
    if (!connection.get()) return std::nullopt;
    return windowSize(connection.get(), static_cast<xcb_window_t>(window));
}

bool embedInForeignWindow(QWidget& widget, unsigned long window) {
    const std::optional<QSize> size = foreignWindowSize(window);
    if (!size) return false;
    QWindow* foreign = QWindow::fromWinId(static_cast<WId>(window));
    if (!foreign) return false;
    // Owned by the application, so that it outlives the widget: deleting it first would take the
    // widget's window with it behind the widget's back.
    static_cast<QObject*>(foreign)->setParent(QCoreApplication::instance());
    Qt::WindowFlags flags =
        Qt::FramelessWindowHint | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus;
    // In the root window we would be a top-level window: keep the window manager from framing it.
    if (rootWindow() == window) flags |= Qt::X11BypassWindowManagerHint;
    widget.setWindowFlags(flags);
    widget.setAttribute(Qt::WA_NativeWindow);
    widget.setAttribute(Qt::WA_TransparentForMouseEvents);
    widget.setFocusPolicy(Qt::NoFocus);
    widget.winId(); // makes the native window now, so that it can be given its parent
    widget.windowHandle()->setParent(foreign);
    widget.setGeometry(0, 0, size->width(), size->height());
    // Qt reports a foreign window's geometry as 0x0 and sends no resize: ask the server now and then.
    auto* follow = new QTimer(&widget);
    QObject::connect(follow, &QTimer::timeout, &widget, [&widget, follow, window] {
        const std::optional<QSize> now = foreignWindowSize(window);
        if (!now) {
            follow->stop();
            widget.close();
            // A window inside another one never counts as the last window closed: end the loop here.
            if (QGuiApplication::quitOnLastWindowClosed()) QCoreApplication::exit(0);
            return;
        }
        if (*now != widget.size()) widget.setGeometry(0, 0, now->width(), now->height());
    });
    follow->start(250);
    return true;
}

} // namespace lv::ui
