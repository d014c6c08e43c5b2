#pragma once

// Small services of the application object that windows share: the screen size, the cursors, and
// ending on the system's termination signals.

#include <QSize>

class QWidget;

namespace lv::ui {

enum class CursorKind { Arrow, Hand, Hidden };

// Sets the cursor shown over a widget (Hidden shows none).
void setCursor(QWidget& widget, CursorKind kind);
// Hides or shows the cursor over the whole application (the player hides it while it runs).
void setApplicationCursorHidden(bool hidden);

// The primary screen's size in pixels; 800x600 under the offscreen platform unless configured.
QSize screenSize();

// Makes SIGTERM and SIGINT end the program as a normal close does: the signal handler only writes to
// a pipe that the event loop watches; there every window is closed (each cleans up as on a user's
// close) and the event loops end, so that main() returns and destructors run. A second signal during
// that clean-up ends the process at once. Call once, after the application object exists.
void endOnTerminationSignals();
// Whether a termination signal has been handled.
bool terminationRequested();
// The main event loop, unless a termination signal was handled before it could start: then every
// window is closed and 0 is returned at once. Programs call this instead of QApplication::exec().
int runEventLoop();

} // namespace lv::ui
