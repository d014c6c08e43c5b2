/*
 * A frameless full-screen Qt window drives a TPlayerSession. The first showEvent calls Start,
 * which starts the session and an idle loop. Each pass of that loop calls Session.Step, then
 * either requests a paint or, while a fade runs, waits the step's delay. paintEvent draws the fade
 * canvas, the shown frame or black, and then the help overlay. Key and mouse events go to the
 * session, and a true answer closes the window. closeEvent asks CloseQuery, closes the session,
 * stops the loop and emits closed, which ends the local event loop the two preview functions wait
 * in.
 */
#include "studio/FScrSvr.h"

#include "platform/system/DialogService.h"
#include "platform/system/Ticks.h"
#include "ui/Application.h"
#include "ui/BitmapImage.h"
#include "ui/DeviceFrame.h"
#include "ui/WindowHints.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace lv {

namespace {

constexpr uint32_t kNavy = 0x000080;
constexpr uint32_t kYellow = 0xFFFF00;
constexpr int kOverlayPadding = 4; // around the text block, so that no letter touches its edge

// The overlay: yellow text on one navy block at the top left, drawn over whatever is on screen.
void paintOverlay(QPainter& painter, const std::vector<THelpLine>& lines) {
    // With no help lines nothing is drawn, not even the navy block.
    if (lines.empty()) return;
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSize(10);
    painter.setFont(font);
    // Measured with the painter's own device: its resolution, not the screen's, decides the width.
    const QFontMetrics metrics = painter.fontMetrics();
    // The block is as wide as the widest line and as tall as the last line's Y plus one line
    // height, so the last line must be the lowest.
    int width = 0;
    for (const THelpLine& line : lines)
        width = std::max(width, metrics.horizontalAdvance(QString::fromLatin1(
                                    line.Text.data(), static_cast<qsizetype>(line.Text.size()))));
    const int height = lines.back().Y + kHelpLineHeight;
    // Padding is added on every side: a widest line of 200 px gives a block 208 px wide.
    painter.fillRect(QRect(0, 0, width + 2 * kOverlayPadding, height + 2 * kOverlayPadding),
                     QColor::fromRgb(kNavy));
    painter.setPen(QColor::fromRgb(kYellow));
    for (const THelpLine& line : lines) {
        // Latin-1 maps each byte to one character, so the text is never decoded as UTF-8.
        const QString text = QString::fromLatin1(line.Text.data(), static_cast<qsizetype>(line.Text.size()));
        // Every line gets a box of the common width, shifted by the padding, with the text centred
        // vertically in one line height.
        const QRect box(kOverlayPadding, kOverlayPadding + line.Y, width, kHelpLineHeight);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
    }
}

} // namespace

TfmScrSvr::TfmScrSvr(TPlayerRole role, TPlayerSize screen, DialogService& dialogs,
                     std::unique_ptr<TSoundOutput> sound, QWidget* parent)
    : QWidget(parent), Session(role, screen, SystemPlayerServices(std::move(sound))), Dialogs(dialogs) {
    setWindowTitle(QStringLiteral("Lumivale Player"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // paintEvent fills the whole widget itself, so Qt is told not to erase it before each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    // Without tracking, move events would arrive only while a button is held, and the session
    // could not close on mouse movement.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // repaint paints at once, unlike the queued update that Pass uses, so the session can present
    // a frame synchronously.
    Session.SetPresenter([this] { repaint(); });
    // Lets the session put the same help overlay on a bitmap of its own, through a QImage made
    // from it.
    Session.SetOverlayPainter([this](Bitmap& screen) {
        QImage image = ui::bitmapImage(screen);
        image.setDevicePixelRatio(devicePixelRatioF()); // the text keeps its logical size on the frame
        QPainter painter(&image);
        paintOverlay(painter, Session.OverlayLines());
    });
    ui::keepOutOfTaskbar(*this);
}

TfmScrSvr::~TfmScrSvr() {
    // Guards against a second Close when closeEvent has already closed the session.
    if (Session.Tag != TPlayerRole::Closed) Session.Close();
}

bool TfmScrSvr::Start() {
    // Set before the session starts, so a later showEvent never retries, even after a failed
    // start.
    Started = true;
    if (!Session.Start(tickCount())) {
        Dialogs.show(MessageKind::Error, TPlayerSession::kNotConfigured);
        // The close is queued, so the window does not close inside the showEvent that called
        // Start.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        emit closed();
        return false;
    }
    // The frame rate is read only after Session.Start, which is what fills Settings.
    IdleLoop.setFrameRate(Session.Settings.FrameRate);
    // PrintStats measures its elapsed time from this tick.
    LoopStartTick = tickCount();
    // The loop keeps calling Pass until Pass returns false.
    IdleLoop.start([this] { return Pass(); });
    // Only the screensaver role hides the cursor; closeEvent shows it again for the same role
    // only.
    if (Session.Tag == TPlayerRole::ScreenSaver) ui::setApplicationCursorHidden(true);
    return true;
}

bool TfmScrSvr::Pass() {
    const TStepResult step = Session.Step(tickCount());
    // Once the session says stop, returning false ends the idle loop.
    if (!step.Continue) return false;
    if (Session.Fading()) {
        // While fading, no update is requested, and the next pass waits the step's WaitMs.
        IdleLoop.deferNextPass(step.WaitMs); // the fade shows its own steps
        return true;
    }
    // update only schedules a paint, and Qt merges several requests into one paintEvent.
    update();
    return true;
}

void TfmScrSvr::paintEvent(QPaintEvent*) {
    ++Paints;
    // Recorded once, on the first paint after a generator exists, and only when a caller has set
    // ProcessStartTick.
    if (FirstPaintMs < 0 && ProcessStartTick != 0 && Session.Generator)
        FirstPaintMs = ticksBetween(ProcessStartTick, tickCount());
    QPainter painter(this);
    const Bitmap* frame = Session.ShownFrame();
    // A fade takes priority over the shown frame.
    if (Session.Fading()) {
        ui::paintDeviceCanvas(painter, *this, Session.FadeCanvas());
    } else if (!frame || frame->empty()) {
        painter.fillRect(rect(), Qt::black);
    } else {
        const TPlayerPoint at = Session.ShownPosition();
        ui::paintDeviceFrame(painter, *this, *frame, at.X, at.Y);
    }
    // Painted last, so the help lines stay above the frame or the fade.
    paintOverlay(painter, Session.OverlayLines());
}

void TfmScrSvr::CharKey(char32_t key) {
    const TKeyResult result = Session.CharKey(key);
    // An error is reported before the close is checked, so one key can do both.
    if (!result.Error.empty()) Dialogs.show(MessageKind::Error, result.Error);
    if (result.Close) close();
}

void TfmScrSvr::PrintStats() const {
    const TPlayerSession::TStats& stats = Session.Stats;
    // The elapsed time is clamped to at least 1 ms, so the rate never divides by zero: 0 ms gives
    // 0.001 s.
    const double seconds = std::max<uint32_t>(ticksBetween(LoopStartTick, tickCount()), 1) / 1000.0;
    // The averages convert microseconds to milliseconds per step, for example 6000 µs over 3 steps
    // prints 2.000 ms, and they print 0 when there were no fade steps.
    std::fprintf(
        stderr,
        "player: %lld passes, %lld paints in %.1f s (%.1f passes/s), first frame %lld ms after start, "
        "%lld fade steps averaging %.3f ms (blend alone %.3f ms)\n",
        static_cast<long long>(stats.Passes), static_cast<long long>(Paints), seconds, stats.Passes / seconds,
        static_cast<long long>(FirstPaintMs), static_cast<long long>(stats.FadeSteps),
        stats.FadeSteps ? stats.FadeStepMicros / 1000.0 / stats.FadeSteps : 0.0,
        stats.FadeSteps ? stats.FadeBlendMicros / 1000.0 / stats.FadeSteps : 0.0);
}

void TfmScrSvr::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // showEvent fires on every show, so Started keeps Start to a single call.
    if (!Started) Start();
}

void TfmScrSvr::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const QSize pixels = ui::devicePixelSize(*this);
    // A zero-sized window, for example before its first layout, leaves the session at its old
    // size.
    if (pixels.width() > 0 && pixels.height() > 0) Session.Resize({pixels.width(), pixels.height()});
}

void TfmScrSvr::keyPressEvent(QKeyEvent* event) {
    // F1 never reaches CharKey, so it cannot close the player.
    if (event->key() == Qt::Key_F1) {
        Session.ToggleHelp();
        return;
    }
    const QString text = event->text();
    // Only the first code point is passed on; keys with no text, such as arrows or modifiers, are
    // ignored.
    if (!text.isEmpty()) CharKey(text.toUcs4().value(0));
}

void TfmScrSvr::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (Session.MouseMoved(at.x(), at.y())) close();
}

void TfmScrSvr::mousePressEvent(QMouseEvent*) {
    if (Session.MouseDown()) close();
}

void TfmScrSvr::closeEvent(QCloseEvent* event) {
    // A second close of an already-closed window skips straight to accept.
    if (Session.Tag != TPlayerRole::Closed) {
        if (!Session.CloseQuery()) {
            // Ignoring the event keeps the window open when the session refuses.
            event->ignore();
            return;
        }
        // Statistics are printed before Session.Close, while the session still holds them.
        if (std::getenv("LV_PLAYER_STATS")) PrintStats();
        // The role is taken before Session.Close, so the cursor decision does not depend on the
        // Tag after closing.
        const bool screenSaver = Session.Tag == TPlayerRole::ScreenSaver;
        Session.Close();
        IdleLoop.stop();
        if (screenSaver) ui::setApplicationCursorHidden(false);
        emit closed();
    }
    event->accept();
}

namespace {

// Runs a local event loop until the window emits closed, so the caller blocks while the player
// runs.
void showModally(TfmScrSvr& window) {
    QEventLoop loop;
    // Queued, so a closed signal emitted during showFullScreen, before exec starts, still quits
    // the loop once it runs.
    QObject::connect(&window, &TfmScrSvr::closed, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    window.setWindowModality(Qt::ApplicationModal);
    window.setGeometry(QRect(QPoint(0, 0), ui::screenSize()));
    window.showFullScreen();
    // When a failed Start has already left the session closed, no loop is entered.
    if (window.Session.Tag != TPlayerRole::Closed) loop.exec();
}

TPlayerSize currentScreen() {
    const QSize size = ui::screenPixelSize();
    return {size.width(), size.height()};
}

} // namespace

void ShowProjectPreview(const std::string& path, int32_t speedPercent, bool soundOn, bool proportional,
                        bool stretch, DialogService& dialogs) {
    // The window lives on the stack, and its destructor runs when the preview returns.
    TfmScrSvr window(TPlayerRole::ProjectPreview, currentScreen(), dialogs);
    window.Session.SetPreview(path, speedPercent, soundOn, proportional, stretch);
    showModally(window);
}

void ShowStudioPreview(TProject& project, bool stretch, DialogService& dialogs) {
    TfmScrSvr window(TPlayerRole::StudioPreview, currentScreen(), dialogs);
    window.Session.SetStudioProject(project, stretch);
    showModally(window);
}

} // namespace lv
