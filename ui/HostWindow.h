#pragma once

// Drawing into a window another program owns: the screensaver daemons' hack protocol and the preview
// window id. X11 only; the parsing works anywhere.

#include <QSize>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class QWidget;

namespace lv::ui {

// A window id as X11 tools pass it: decimal or 0x hexadecimal; nullopt when it is not such a number
// (signs, spaces, empty text, or a value wider than an X11 id, which would name another window).
std::optional<unsigned long> parseWindowId(std::string_view text);

// Where a screensaver daemon asks us to draw (--root/-root, --window-id/-window-id ID, $XSCREENSAVER_WINDOW).
struct THackTarget {
    unsigned long Window = 0; // 0 with Root: the screen's root window
    bool Root = false;
};

// `arguments` are those after the program name; other arguments (options the daemon's settings add)
// are left to the caller. --window-id wins over --root; --root draws into `environmentWindow`
// ($XSCREENSAVER_WINDOW, or null) when it holds a window id, else into the root window.
// nullopt when the arguments are not the hack protocol. Throws lv::Error with a one-line message when
// --window-id has no window id after it.
std::optional<THackTarget> parseHackArguments(std::span<const std::string> arguments,
                                              const char* environmentWindow);

// The root window of the display's default screen; nullopt without an X11 display.
std::optional<unsigned long> rootWindow();

// The foreign window's size, or nullopt when the id is not (or no longer) a window (xcb_get_geometry).
// Uses the application's X11 connection, or a short one of its own before the application exists.
std::optional<QSize> foreignWindowSize(unsigned long window);

// Puts `widget` inside the foreign X11 window, at its size, and keeps following that size; the widget
// takes no keyboard or mouse input (the daemon owns them). Show the widget afterwards. When the foreign
// window goes away, the widget is closed and, when the application quits on its last window closed,
// the event loop ends (a window inside another never counts as that last window). False when the id
// is not a window. Needs the xcb platform (not offscreen).
bool embedInForeignWindow(QWidget& widget, unsigned long window);

} // namespace lv::ui
