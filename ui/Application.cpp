#include "ui/Application.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QSocketNotifier>
#include <QWidget>
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace lv::ui {
namespace {

// The self-pipe: written by the signal handler (async-signal-safe), read by the event loop.
std::array<int, 2> signalPipe{-1, -1};
// Sticky: a signal that arrives while a window is still being built (its constructor may let events
// run) finds no event loop to end yet, so the main loop must not start at all afterwards.
bool terminationSeen = false;

void onTerminationSignal(int signal) {
    const int saved = errno;
    const auto byte = static_cast<char>(signal);
    if (::write(signalPipe[1], &byte, 1) < 0) {
        // The pipe is full: a byte already waits to be read, which is all that matters.
    }
    errno = saved;
}

void closeEverythingAndQuit() {
    terminationSeen = true;
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::closeAllWindows();
    // exit, not quit: Qt lets a window that refuses to close (a foreign one never closes) cancel a quit.
    QCoreApplication::exit(0); // also ends modal loops; a window that refused to close goes with main()
}

} // namespace

void endOnTerminationSignals() {
    if (signalPipe[0] >= 0 || ::pipe2(signalPipe.data(), O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier] {
        char drained[16];
        while (::read(signalPipe[0], drained, sizeof drained) > 0) {
        }
        notifier->setEnabled(false);
        closeEverythingAndQuit();
    });
    struct sigaction action {};
    action.sa_handler = &onTerminationSignal;
    sigemptyset(&action.sa_mask);
    // The handler goes after the first signal: a second one takes the default action and ends at once.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (const int signal : {SIGTERM, SIGINT}) ::sigaction(signal, &action, nullptr);
}

bool terminationRequested() {
    return terminationSeen;
}

int runEventLoop() {
    if (terminationSeen) {
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::closeAllWindows();
        return 0;
    }
    return QCoreApplication::exec();
}

void setCursor(QWidget& widget, CursorKind kind) {
    switch (kind) {
    case CursorKind::Arrow:
        widget.setCursor(Qt::ArrowCursor);
        break;
    case CursorKind::Hand:
        widget.setCursor(Qt::PointingHandCursor);
        break;
    case CursorKind::Hidden:
        widget.setCursor(Qt::BlankCursor);
        break;
    }
}

void setApplicationCursorHidden(bool hidden) {
    if (hidden)
        QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
    else
        while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

QSize screenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(800, 600);
}

} // namespace lv::ui
