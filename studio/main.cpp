// LVStudio: chooses its role from the command line and its own name, then runs it.

#include "platform/core/Errors.h"
#include "platform/core/Paths.h"
#include "platform/system/SingleInstance.h"
#include "platform/system/Ticks.h"
#include "playback/PlayerServices.h"
#include "studio/FScrSvr.h"
#include "studio/ProgramBody.h"
#include "studio/StderrDialogs.h"
#include "studio/config/FSSConfig.h"
#include "studio/desktop/DesktopSetup.h"
#include "studio/editor/RunStudio.h"
#include "studio/install/FInstallProject.h"
#include "ui/Application.h"
#include "ui/DeviceFrame.h"
#include "ui/ForeignPicture.h"
#include "ui/HostWindow.h"
#include "ui/QtDialogs.h"

#include <QApplication>
#include <QProcess>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <vector>

namespace {

// Writes the message, prefixed with the program name, to standard error and returns the exit
// status to use: 1 by default, 2 where callers report bad command-line arguments.
int fail(const std::string& message, int status = 1) {
    std::cerr << "LVStudio: " << message << '\n';
    return status;
}

// The options the daemons' settings dialogs add to the hack's command line.
struct HackOptions {
    // Empty unless --settings is given; then either a folder or a file inside it.
    std::optional<std::string> SettingsFolder;
    // Set only for a positive duration, so 0 leaves the player's own setting alone.
    std::optional<int32_t> Duration;
    bool Sound = true;
};

// Accepts each option with one or two dashes and skips any argument it does not know, including a
// value option given last with no value. A later occurrence overrides an earlier one. For example
// "--duration 90 --no-sound" gives Duration 90 and Sound false.
HackOptions parseHackOptions(const std::vector<std::string>& arguments) {
    HackOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if ((argument == "--settings" || argument == "-settings") && hasValue) {
            options.SettingsFolder = arguments[++i];
        } else if ((argument == "--duration" || argument == "-duration") && hasValue) {
            const std::string& value = arguments[++i];
            char* end = nullptr;
            const long seconds = std::strtol(value.c_str(), &end, 10);
            // strtol must consume the whole value, and the result must lie between 0 and 86400
            // seconds; "90s", "" and "-1" all throw, which runHack reports with status 2.
            if (end == value.c_str() || *end != '\0' || seconds < 0 || seconds > 24 * 3600)
                throw lv::Error("--duration needs a number of seconds, not \"" + value + "\"");
            if (seconds > 0) options.Duration = static_cast<int32_t>(seconds);
        } else if (argument == "--no-sound" || argument == "-no-sound") {
            options.Sound = false;
        }
    }
    return options;
}

// The catalog player inside a screensaver daemon's window (or the root window). No single-instance
// guard: the daemon runs one of us per monitor. No input: the daemon owns it and ends us.
int runHack(int argc, char** argv, const std::vector<std::string>& arguments) {
    // Target and options are both parsed before QApplication is made, so a bad argument ends with
    // status 2 before any Qt setup.
    std::optional<lv::ui::THackTarget> target;
    HackOptions options;
    try {
        // The daemon's window id comes from XSCREENSAVER_WINDOW when set; getenv gives null when
        // it is unset.
        target = lv::ui::parseHackArguments(arguments, std::getenv("XSCREENSAVER_WINDOW"));
        options = parseHackOptions(arguments);
    } catch (const lv::Error& error) {
        return fail(error.what(), 2);
    }
    if (options.SettingsFolder) {
        // A folder, or the Lumivale.ini in it (what a settings dialog's file chooser gives).
        std::filesystem::path folder = *options.SettingsFolder;
        // A regular file such as ".../Lumivale.ini" is reduced to its folder, while a path that
        // does not exist is taken as a folder as given.
        if (std::filesystem::is_regular_file(folder)) folder = folder.parent_path();
        ::setenv("LUMIVALE_WINDIR", folder.c_str(), 1);
    }
    // Set before QApplication is constructed, because Qt picks the platform plugin at that point.
    qputenv("QT_QPA_PLATFORM", "xcb"); // only X11 has windows of other programs
    QApplication application(argc, argv);
    lv::ui::endOnTerminationSignals();
    QApplication::setApplicationName(QStringLiteral("Lumivale Player"));
    // With Root set, the root window is used, otherwise the given id. Its size comes from the
    // foreign window itself, not from our screen.
    const std::optional<unsigned long> window = target->Root ? lv::ui::rootWindow() : target->Window;
    const std::optional<QSize> size = window ? lv::ui::foreignWindowSize(*window) : std::nullopt;
    // value_or(0) reports window 0 when no window id was found at all.
    if (!size) return fail("window " + std::to_string(window.value_or(0)) + " is not a window");
    lv::StderrDialogs dialogs("LVStudio");
    std::unique_ptr<lv::TSoundOutput> sound;
    // --no-sound swaps in silent output instead of changing a setting inside the player.
    if (options.Sound)
        sound = lv::MakeEffectSound();
    else
        sound = std::make_unique<lv::TSilentSound>();
    lv::TfmScrSvr player(lv::TPlayerRole::ScreenSaver, {size->width(), size->height()}, dialogs,
                         std::move(sound));
    // Embedding comes before Start, and a Start that fails returns 1 without showing anything.
    if (!lv::ui::embedInForeignWindow(player, *window)) return fail("the window has gone");
    if (!player.Start()) return 1;
    // The duration is applied after Start has loaded the settings, and it turns ChangeProjects on
    // with it.
    if (options.Duration) {
        player.Session.Settings.ChangeProjects = true;
        player.Session.Settings.Duration = *options.Duration;
    }
    player.show();
    return lv::ui::runEventLoop();
}

// /P: the still preview picture into the settings dialog's window, then the end.
int runPreview(int argc, char** argv, const std::vector<std::string>& arguments) {
    // Argument errors end with status 2. When another instance holds the guard, or the guard
    // cannot be made, the preview ends quietly with 0.
    unsigned long window = 0;
    try {
        window = lv::SaverWindowArgument(arguments);
    } catch (const lv::Error& error) {
        return fail(error.what(), 2);
    }
    std::unique_ptr<lv::SingleInstanceGuard> guard;
    try {
        guard = lv::SingleInstanceGuard::acquire();
    } catch (const lv::Error&) {
    }
    if (!guard) return 0;
    qputenv("QT_QPA_PLATFORM", "offscreen"); // the picture needs no window of ours
    QGuiApplication application(argc, argv);
    lv::ui::endOnTerminationSignals();
    // The picture is images/Preview.bmp in the program folder; if that file is missing, QImage is
    // null and is still passed on.
    const QImage picture(QString::fromStdString((lv::programFolder() / "images" / "Preview.bmp").string()));
    // Ends quietly when the window is not (or no longer) one.
    lv::ui::showPictureInForeignWindow(window, picture, [] { return !lv::ui::terminationRequested(); });
    return 0;
}

// With install true, runs the full desktop installation with a fresh TConfig; otherwise it only
// sets the screensaver. Each report line goes to standard output. An IoError is reported as path
// and reason, any other exception by its text, both with status 1.
int runSetUp(bool install) {
    try {
        const lv::TDesktopPlaces places = lv::CurrentDesktopPlaces();
        std::vector<std::string> report;
        if (install) {
            lv::TConfig config;
            report = lv::InstallDesktop(places, lv::SystemDesktopTools(), config);
        } else {
            report = lv::SetScreenSaver(places, lv::SystemDesktopTools());
        }
        for (const std::string& line : report) std::cout << line << '\n';
    } catch (const lv::IoError& error) {
        return fail(error.path() + ": " + error.reason());
    } catch (const std::exception& error) {
        return fail(error.what());
    }
    return 0;
}

// Unlike the player and its configuration, takes no single-instance guard.
int runPackageInstaller(int argc, char** argv, const std::string& package) {
    QApplication application(argc, argv);
    lv::ui::endOnTerminationSignals();
    QApplication::setApplicationName(QStringLiteral("Lumivale Screen Saver"));
    lv::ui::QtDialogs dialogs;
    lv::TConfig config;
    lv::TProjectInstallContext context;
    context.Package = package;
    context.ProgramFolder = lv::programFolder();
    context.SettingsFolder = lv::windowsDirectory();
    // dialogs and config live in this stack frame and the context holds raw pointers to them, so
    // they must outlive the event loop below, as they do here.
    context.Services = {&dialogs, &config, lv::PostCatalogRefreshToPlayer};
    context.ChooseFolder = [&dialogs] { return dialogs.chooseFolder("Select folder"); };
    lv::TfmProjectInstall form(context);
    // finished, sent after a successful OK, after Cancel or when the window is closed, quits the
    // event loop, so the program ends with the dialog.
    QObject::connect(&form, &QDialog::finished, &application, &QCoreApplication::quit);
    form.show();
    return lv::ui::runEventLoop();
}

// processStart is the tick taken first thing in main and is handed to the player as
// ProcessStartTick.
int runPlayer(int argc, char** argv, uint32_t processStart) {
    // A second player (or configuration dialog) started meanwhile ends at once.
    std::unique_ptr<lv::SingleInstanceGuard> guard;
    try {
        guard = lv::SingleInstanceGuard::acquire();
    } catch (const lv::Error& error) {
        // No private temporary folder at all: nothing of ours could work, so say why and fail.
        std::cerr << "LVStudio: " << error.what() << '\n';
        return 1;
    }
    // A null guard means another instance is running, so this one ends with 0. A held guard stays
    // alive until return and covers the whole run.
    if (!guard) return 0;

    QApplication application(argc, argv);
    lv::ui::endOnTerminationSignals();
    QApplication::setApplicationName(QStringLiteral("Lumivale Player"));
    QApplication::setQuitOnLastWindowClosed(true);
    lv::ui::QtDialogs dialogs;
    const QSize screen = lv::ui::screenSize();
    // Frames are built at device pixels, while the window uses the logical screen size; e.g. at 2x
    // scaling a 1920x1080 logical screen gives 3840x2160 frames.
    const QSize pixels = lv::ui::screenPixelSize(); // frames are made for the device's pixels
    lv::TfmScrSvr player(lv::TPlayerRole::ScreenSaver, {pixels.width(), pixels.height()}, dialogs);
    player.ProcessStartTick = processStart;
    // A failed Start counts as a normal end here (status 0), unlike in runHack, which returns 1.
    if (!player.Start()) return 0;
    // Without a window manager a full-screen request alone may leave a small window: set the geometry too.
    player.setGeometry(0, 0, screen.width(), screen.height());
    player.showFullScreen();
    player.activateWindow();
    player.raise();
    return lv::ui::runEventLoop();
}

// The player configuration as the main window; closing it ends the program.
int runConfiguration(int argc, char** argv, bool guarded, const char* applicationTitle) {
    // Only the player's configuration is guarded. Failing to acquire the guard is treated like
    // another running instance and ends with 0.
    std::unique_ptr<lv::SingleInstanceGuard> guard;
    if (guarded) {
        try {
            guard = lv::SingleInstanceGuard::acquire();
        } catch (const lv::Error&) {
        }
        if (!guard) return 0;
    }
    QApplication application(argc, argv);
    lv::ui::endOnTerminationSignals();
    QApplication::setApplicationName(QString::fromUtf8(applicationTitle));
    lv::ui::QtDialogs dialogs;
    const QSize screen = lv::ui::screenSize();
    lv::TSSConfigContext context;
    context.Dialogs = &dialogs;
    context.ScreenWidth = screen.width();
    context.ScreenHeight = screen.height();
    context.ShowProjectPreview = [&dialogs](const std::string& path, int32_t speed, bool sound,
                                            bool proportional, bool stretch) {
        lv::ShowProjectPreview(path, speed, sound, proportional, stretch, dialogs);
    };
    // Opens a path or link through xdg-open, detached, without waiting for it or checking the
    // result.
    context.OpenWithDesktop = [](const std::string& target) {
        QProcess::startDetached(QStringLiteral("xdg-open"), {QString::fromStdString(target)});
    };
    lv::TfmSSConfig dialog(context);
    dialog.show();
    return lv::ui::runEventLoop();
}

} // namespace

int main(int argc, char** argv) {
    // Taken before anything else, so the tick covers all of the program's start-up.
    const uint32_t processStart = lv::tickCount();
    // The program's own file name takes part in choosing the role; an empty argv falls back to
    // "LVStudio".
    const std::string name = std::filesystem::path(argc > 0 ? argv[0] : "LVStudio").filename().string();
    // arguments leaves out argv[0], and std::min keeps the range empty when argc is 0.
    const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    switch (lv::ChooseStudioStart(name, arguments)) {
    case lv::TStudioStart::Hack:
        return runHack(argc, argv, arguments);
    case lv::TStudioStart::Player:
        return runPlayer(argc, argv, processStart);
    case lv::TStudioStart::Configure:
        return runConfiguration(argc, argv, true, "Lumivale Player");
    case lv::TStudioStart::Preview:
        return runPreview(argc, argv, arguments);
    case lv::TStudioStart::Password:
        // No password library exists here: only the window argument is checked.
        try {
            lv::SaverWindowArgument(arguments);
        } catch (const lv::Error& error) {
            return fail(error.what(), 2);
        }
        return 0;
    case lv::TStudioStart::SetScreenSaver:
        return runSetUp(false);
    case lv::TStudioStart::Install:
        return runSetUp(true);
    case lv::TStudioStart::ConfigureStudio:
        return runConfiguration(argc, argv, false, "Lumivale Screen Saver");
    case lv::TStudioStart::InstallPackage:
        // The package path is the first argument, so this needs ChooseStudioStart to pick
        // InstallPackage only when at least one argument is present.
        return runPackageInstaller(argc, argv, arguments.front());
    case lv::TStudioStart::Usage:
        std::cout << lv::StudioUsage();
        return 0;
    case lv::TStudioStart::Studio: {
        const std::string first = arguments.empty() ? std::string() : arguments.front();
        // The first argument is opened as a project only when IsStudioProjectArgument accepts it;
        // otherwise the studio starts with none.
        return lv::runStudio(argc, argv, lv::IsStudioProjectArgument(first) ? first : std::string());
    }
    case lv::TStudioStart::SaverNothing:
    case lv::TStudioStart::Nothing:
        return 0;
    }
    // Reached only for an enum value outside the listed cases.
    return 0;
}
