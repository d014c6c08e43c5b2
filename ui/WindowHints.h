#pragma once

// Window-manager hints Qt has no call for.

class QWidget;

namespace lv::ui {

// Keeps a top-level window out of the taskbar and the pager (_NET_WM_STATE_SKIP_TASKBAR and
// _NET_WM_STATE_SKIP_PAGER, which also keep it out of the window managers' Alt+Tab lists) on X11;
// does nothing on other platforms. Call before the window is first shown.
void keepOutOfTaskbar(QWidget& window);

} // namespace lv::ui
