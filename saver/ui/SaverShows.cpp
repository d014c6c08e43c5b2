/*
 * Runs the slide show and the skin configuration windows on top of process-wide state.
 * SaverEnvironment holds the program path, the first argument, the dialog service and the start
 * tick that the other functions read, and currentProject holds the project copy the configuration
 * windows share. RunSlideShow, RunSlideShowInWindow and RunSingleFile all lead into runShow.
 * runShow applies the user's saved settings, sizes a TLVfmScrSvr to the screen or a foreign host
 * window, and runs a local event loop until the window closes or termination is requested.
 * ShowSkinWindow either runs a named skin form modally or builds it once, grabs it and returns a
 * thumbnail.
 */
#include "saver/ui/SaverShows.h"

#include "engine/uGraphicUtil.h"
#include "formats/SaverPayload.h"
#include "formats/uConfig.h"
#include "platform/core/AsciiText.h"
#include "platform/core/Cp1252.h"
#include "platform/core/Errors.h"
#include "platform/core/Paths.h"
#include "platform/system/DialogService.h"
#include "saver/SaverSettings.h"
#include "saver/ui/FLVConfigWindow.h"
#include "saver/ui/FLVScrSvr.h"
#include "skin/Placeholders.h"
#include "ui/Application.h"
#include "ui/BitmapImage.h"
#include "ui/HostWindow.h"
#include "ui/QtDialogs.h"
#include "ui/skin/SkinFormBuilder.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <cmath>
#include <cstring>

namespace lv {
namespace fs = std::filesystem;
namespace {

// The player's frame rate when its settings file exists, else 30 frames a second.
int32_t slideShowFrameRate() {
    constexpr int32_t kDefaultFrameRate = 30;
    std::error_code error;
    const fs::path ini = windowsDirectory() / "Lumivale.ini";
    // The error_code overload of fs::exists reports false instead of throwing, so a failed check
    // falls back to 30 frames a second.
    if (!fs::exists(ini, error)) return kDefaultFrameRate;
    return TConfig(ini).ReadFrameRate();
}

void runShow(TLVCProject project, bool singleFile, std::optional<unsigned long> host = std::nullopt) {
    // Every file is flagged true before the settings are applied, so flags the project arrived
    // with do not carry into the show.
    for (std::string& flag : project.FileList.Flags) flag = std::string(kFlagTrue);
    ApplySaverSettings(project, SaverSettingsPath(), singleFile);
    QSize size = ui::screenSize();
    // A host window's size replaces the screen size. A host id that no longer exists is reported
    // as an Error before any window is built.
    if (host) {
        const auto hostSize = ui::foreignWindowSize(*host);
        if (!hostSize) throw Error("The window " + std::to_string(*host) + " does not exist.");
        size = *hostSize;
    }
    TLVfmScrSvr window({size.width(), size.height()}, SaverDialogs(), MakeEffectSound());
    const fs::path program = SaverEnvironment().ProgramPath;
    std::error_code error;
    window.Show.Folders = {GetSaverTempDir(program.string()).string(), TConfig().ReadPath(),
                           program.parent_path().string()};
    window.Show.FrameRate = slideShowFrameRate();
    window.ProcessStartTick = SaverEnvironment().ProcessStartTick;
    QEventLoop loop;
    // The connection is queued, so a close during Start or show is still delivered once loop.exec
    // runs. A direct quit before exec would have no effect.
    QObject::connect(&window, &TLVfmScrSvr::closed, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    if (host) {
        // Cleared only for a host window, whose input belongs to the program that owns it.
        window.InputEnds = false;
        if (!ui::embedInForeignWindow(window, *host))
            throw Error("The window " + std::to_string(*host) + " does not exist.");
        window.show();
    } else {
        window.setWindowModality(Qt::ApplicationModal);
        window.setGeometry(0, 0, size.width(), size.height());
        window.showFullScreen();
        window.activateWindow();
        window.raise();
    }
    window.Start(project);
    runUntilTerminated(loop);
    // The loop can also end through a termination request while the window is still up; in that
    // case it is closed here.
    if (window.isVisible()) window.close();
}

// The current configuration context of this process: one project copy for all windows of a run.
std::shared_ptr<TLVCProject>& currentProject() {
    // A function-local static that lives until process exit. Each ShowSkinWindow call replaces it,
    // which drops the previous copy once nothing else holds it.
    static std::shared_ptr<TLVCProject> project;
    return project;
}

} // namespace

void runUntilTerminated(QEventLoop& loop) {
    // A request that is already pending returns at once. Otherwise the flag is polled every 50 ms,
    // so a request is noticed even when the loop has no other events.
    if (ui::terminationRequested()) return;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &loop, [&loop] {
        if (ui::terminationRequested()) loop.quit();
    });
    watch.start(50);
    loop.exec();
}

TSaverEnvironment& SaverEnvironment() {
    // Defaults until the program overwrites the object: the running program's file, an empty first
    // argument, no dialog service and start tick 0.
    static TSaverEnvironment environment{programFile(), {}, nullptr, 0};
    return environment;
}

DialogService& SaverDialogs() {
    static ui::QtDialogs dialogs;
    // Falls back to a QtDialogs that lives for the whole process when the environment has no
    // service set.
    return SaverEnvironment().Dialogs ? *SaverEnvironment().Dialogs : dialogs;
}

fs::path SaverSettingsPath() {
    return saverSettingsLocation(SaverEnvironment().ProgramPath);
}

bool SaverSettingsMayBeUsed() {
    return saverSettingsUsable(SaverEnvironment().ProgramPath, SaverEnvironment().FirstArgument);
}

void RunSlideShow(const TLVCProject& project) {
    // An empty list shows an information box and returns without creating a window. The in-window
    // variant below throws instead.
    if (project.FileList.Files.empty()) {
        SaverDialogs().show(MessageKind::Information, kNoImageFound);
        return;
    }
    runShow(project, false);
}

void RunSlideShowInWindow(const TLVCProject& project, unsigned long window) {
    if (project.FileList.Files.empty()) throw Error(kNoImageFound);
    runShow(project, false, window);
}

void RunSingleFile(const TLVCProject& project, const std::string& path) {
    // Starts from a default project, so only the copied fields and the one file come from the
    // caller. runShow is then told it is a single file.
    TLVCProject single;
    single.FileList.Add(path, std::string(kFlagTrue));
    single.Setting.Stretch = project.Setting.Stretch;
    single.Setting.Proportional = project.Setting.Proportional;
    single.Setting.Speed = project.Setting.Speed;
    single.Setting.Sound = true;
    single.Setting.Music = false;
    runShow(std::move(single), true);
}

std::optional<TSkinCapture> ShowSkinWindow(const TLVForms& skin, const TLVCProject& project,
                                           std::string_view windowName, bool capture, QWidget* host) {
    const TSaverEnvironment& environment = SaverEnvironment();
    // The application name becomes the product name only for a program with a .SCR extension
    // (compared without regard to case) or one whose first argument is /C.
    if (asciiUpperCase(environment.ProgramPath.extension().string()) == ".SCR" ||
        environment.FirstArgument == "/C")
        QApplication::setApplicationName(QString::fromStdString(cp1252ToUtf8(project.Setting.ProductName)));

    // Strips leading and trailing bytes up to and including space, so stray control characters
    // around the name do not stop FindForm from matching.
    std::string_view name = windowName;
    while (!name.empty() && static_cast<unsigned char>(name.front()) <= ' ') name.remove_prefix(1);
    while (!name.empty() && static_cast<unsigned char>(name.back()) <= ' ') name.remove_suffix(1);
    const TLVForm& form = skin.FindForm(name);
    const PlaceholderValues values{project.Setting.ProductName, project.Setting.Publisher,
                                   project.Setting.Website};
    const std::string text = ReplacePlaceholders(PrepareFormText(form), values);

    // The project the windows of this run work on: the caller's, with the user's settings stored in it.
    auto shared = std::make_shared<TLVCProject>(project);
    const bool usable = SaverSettingsMayBeUsed();
    // Settings are read whether or not they may be used. Only an Allowed read is stored, and it
    // goes into the shared copy, which leaves the caller's project untouched.
    const TUserSettingsRead read = ReadUserSettings(*shared, SaverSettingsPath(), usable);
    if (read.Allowed) StoreUserSettings(*shared, read.Values);
    currentProject() = shared;

    TConfigContext context{
        &skin,          shared, SaverSettingsPath(), usable, saverWallpaperLocation(environment.ProgramPath),
        &SaverDialogs()};
    auto built = ui::CreateFormFromText(text, capture ? host : nullptr, [&context](QWidget* parent) {
        return std::make_unique<TfmLVCOnfigWindow>(context, parent);
    });
    auto* window = static_cast<TfmLVCOnfigWindow*>(built.get());
    // A modal show, or a capture without a host, becomes top-level: it gets frame flags and is
    // centred in the primary screen's available area.
    if (!capture || !host) {
        window->setWindowFlags(window->frameFlags());
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            window->move(screen->availableGeometry().center() - window->rect().center());
    }
    if (!capture) {
        QEventLoop loop;
        // Closing must not delete the window, because it is still used after the loop, for
        // removeEventFilter and OnClose.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->setWindowModality(Qt::ApplicationModal);
        // Escape closes it as any dialog on the desktop (the skin's own buttons close it too).
        auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
        QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
        // The loop ends when this window is hidden by its close.
        class CloseWatcher : public QObject {
          public:
            CloseWatcher(QEventLoop& loop) : loop_(loop) {}
            // The filter quits on Hide rather than Close, so any way the window disappears ends
            // the loop. Returning false lets the window handle the event as usual.
            bool eventFilter(QObject*, QEvent* event) override {
                if (event->type() == QEvent::Hide) loop_.quit();
                return false;
            }
            QEventLoop& loop_;
        } watcher(loop);
        window->installEventFilter(&watcher);
        if (window->MaximizeOnShow)
            window->showMaximized();
        else
            window->show();
        // exec is skipped when termination is pending, or when the window was already hidden
        // during show. A Hide before exec quits nothing, so without this check the loop would
        // never end.
        if (!ui::terminationRequested() && window->isVisible()) loop.exec();
        window->removeEventFilter(&watcher);
        window->OnClose();
        return std::nullopt;
    }
    window->show();
    // Lets pending layout and paint events run, so grab captures the built form and not an
    // unpainted window.
    QApplication::processEvents();
    const QImage client = window->grab().toImage();
    TSkinCapture result;
    result.ClientWidth = window->width();
    result.ClientHeight = window->height();
    // Fits the thumbnail in 240 x 160, and clamping to 1 avoids dividing by zero. An aspect ratio
    // up to 4:3 keeps height 160: 600 x 600 gives width 160. A wider window keeps width 240: 1000
    // x 500 gives height 0.5 * 240 = 120.
    const int w = std::max(result.ClientWidth, 1), h = std::max(result.ClientHeight, 1);
    int width = 240, height = 160;
    if (static_cast<double>(w) / h <= 4.0 / 3.0)
        width = static_cast<int>(std::nearbyint(static_cast<double>(w) / h * 160));
    else
        height = static_cast<int>(std::nearbyint(static_cast<double>(h) / w * 240));
    Bitmap source;
    source.setSize(client.width(), client.height());
    const QImage rgb = client.convertToFormat(QImage::Format_RGB32);
    // Each row copies width * 4 bytes, one 32-bit pixel each, from the RGB32 conversion into the
    // Bitmap of the same size.
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(source.row(y), rgb.constScanLine(y), static_cast<size_t>(rgb.width()) * 4);
    Bitmap scaled;
    scaled.setSize(std::max(width, 1), std::max(height, 1));
    SmoothResizeInto(source, scaled);
    makeOpaque(scaled);
    result.Image = ui::bitmapImage(scaled).copy();
    // The capture path returns after hiding the window; the window is not run modally.
    window->hide();
    return result;
}

} // namespace lv
