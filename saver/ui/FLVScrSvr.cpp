/*
 * Full-screen window around a TSlideShow. Start starts the show at the current tick, then an idle
 * loop calls Pass at the show's frame rate; Pass steps the show and asks for a repaint, and
 * paintEvent draws the fade canvas or the current frame. Music plays through a MusicPlayer polled
 * every 200 ms, whose end callback asks the show for the next file. When InputEnds is set, keys,
 * clicks and mouse moves let through by TMouseGate close the window. The ignored-move count is
 * kept process-wide, so a new window carries it on.
 */
#include "saver/ui/FLVScrSvr.h"

#include "platform/core/Errors.h"
#include "platform/sound/Sound.h"
#include "platform/system/DialogService.h"
#include "platform/system/Ticks.h"
#include "ui/Application.h"
#include "ui/DeviceFrame.h"
#include "ui/WindowHints.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace lv {
namespace {

// Mouse moves still to ignore: process-wide, five at program start and again after each close query.
int32_t gIgnoreMoves = TMouseGate::kIgnoreAfterCloseQuery;

} // namespace

TLVfmScrSvr::TLVfmScrSvr(TPlayerSize screen, DialogService& dialogs, std::unique_ptr<TSoundOutput> sound,
                         QWidget* parent)
    : QWidget(parent), Show(screen, SystemPlayerServices(std::move(sound)), {}), Dialogs(dialogs) {
    setWindowTitle(QStringLiteral("fmLVScrSvr"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    Mouse.IgnoreMoves = gIgnoreMoves;
    MusicPoll.setInterval(200);
    connect(&MusicPoll, &QTimer::timeout, this, [this] {
        // Music is null until StartMusic creates it.
        if (Music) Music->poll();
    });
    ui::keepOutOfTaskbar(*this);
}

TLVfmScrSvr::~TLVfmScrSvr() {
    // The loop stops first, so no Pass runs on a closed show.
    IdleLoop.stop();
    Show.Close();
}

void TLVfmScrSvr::Start(const TLVCProject& project) {
    // Resetting the last position makes the first move after a start only a reference point for
    // the gate.
    Mouse.LastX = Mouse.LastY = -1;
    if (!Show.Start(project, tickCount())) {
        // Black until the user ends it. Inside a daemon's window nobody could answer a box.
        if (InputEnds)
            Dialogs.show(MessageKind::Error, kUnableToRun);
        else
            std::fprintf(stderr, "%s\n", kUnableToRun.c_str());
        return;
    }
    // Music and the idle loop start only after the show has started, so a failed start leaves a
    // black, idle window.
    StartMusic();
    Running = true;
    IdleLoop.setFrameRate(Show.FrameRate);
    LoopStartTick = tickCount();
    IdleLoop.start([this] { return Pass(); });
    if (InputEnds) ui::setApplicationCursorHidden(true);
}

void TLVfmScrSvr::StartMusic() {
    const auto first = Show.NextMusic();
    if (!first) return;
    Music = std::make_unique<MusicPlayer>();
    // The end callback is set before opening, so the first file's end already leads to the next
    // one.
    Music->setOnEnd([this] { PlayNextMusic(); });
    // Music that cannot be opened: the show goes on without it.
    if (Music->open(*first)) Music->play();
    MusicPoll.start();
}

void TLVfmScrSvr::PlayNextMusic() {
    const auto next = Show.NextMusic();
    // Music is never null here, because the callback exists only after the player was created.
    // When a file fails to open, the music stops there.
    if (next && Music->open(*next)) Music->play();
}

bool TLVfmScrSvr::Pass() {
    Show.Pass(tickCount());
    update();
    return true;
}

void TLVfmScrSvr::paintEvent(QPaintEvent*) {
    ++Paints;
    QPainter painter(this);
    if (Show.Fading()) {
        ui::paintDeviceCanvas(painter, *this, Show.FadeCanvas());
        return;
    }
    const Bitmap* frame = Show.ShownFrame();
    if (!frame || frame->empty()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    // FirstPaintMs is set once, at the first painted frame, and only when ProcessStartTick was
    // given.
    if (FirstPaintMs < 0 && ProcessStartTick != 0) FirstPaintMs = ticksBetween(ProcessStartTick, tickCount());
    const TPlayerPoint at = Show.ShownPosition();
    ui::paintDeviceFrame(painter, *this, *frame, at.X, at.Y);
}

void TLVfmScrSvr::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Items loaded from now on fit the new size.
    const QSize pixels = ui::devicePixelSize(*this);
    // A zero size is ignored, so the show keeps its last valid screen.
    if (pixels.width() > 0 && pixels.height() > 0) Show.Screen = {pixels.width(), pixels.height()};
}

void TLVfmScrSvr::keyPressEvent(QKeyEvent* event) {
    // Only keys that produce a character end the show.
    if (InputEnds && !event->text().isEmpty()) close();
}

void TLVfmScrSvr::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const bool ends = Mouse.Move(at.x(), at.y());
    // The gate's remaining count is copied back, so a later window starts with it.
    gIgnoreMoves = Mouse.IgnoreMoves;
    if (ends && InputEnds) close();
}

void TLVfmScrSvr::mousePressEvent(QMouseEvent*) {
    if (InputEnds) close();
}

bool TLVfmScrSvr::CloseQuery() {
    // The moves that follow a close query are ignored.
    Mouse.IgnoreNextMoves();
    gIgnoreMoves = Mouse.IgnoreMoves;
    return true;
}

void TLVfmScrSvr::PrintStats() const {
    // The elapsed time is at least 1 ms, so the frame rate never divides by zero.
    const double seconds = std::max<uint32_t>(ticksBetween(LoopStartTick, tickCount()), 1) / 1000.0;
    std::fprintf(
        stderr,
        "saver: %lld frames, %lld paints in %.1f s (%.1f frames/s), first frame %lld ms after start, "
        "%lld changes, %lld fade steps averaging %.3f ms\n",
        static_cast<long long>(Show.Frames), static_cast<long long>(Paints), seconds, Show.Frames / seconds,
        static_cast<long long>(FirstPaintMs), static_cast<long long>(Show.Changes),
        static_cast<long long>(Show.FadeSteps),
        Show.FadeSteps ? Show.FadeMicros / 1000.0 / Show.FadeSteps : 0.0);
}

void TLVfmScrSvr::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Whenever the show becomes active it covers the screen again.
    if (event->type() == QEvent::ActivationChange && InputEnds && isActiveWindow() && !isFullScreen())
        showFullScreen();
}

void TLVfmScrSvr::closeEvent(QCloseEvent* event) {
    if (!CloseQuery()) {
        event->ignore();
        return;
    }
    // Stats are printed only for a show that really ran.
    if (Running && std::getenv("LV_SAVER_STATS")) PrintStats();
    IdleLoop.stop();
    MusicPoll.stop();
    // The loop and poll timer stop before the player and the show are freed, so neither fires on
    // freed state.
    Music.reset();
    Show.Close();
    if (Running && InputEnds) ui::setApplicationCursorHidden(false);
    Running = false;
    emit closed();
    event->accept();
}

} // namespace lv
