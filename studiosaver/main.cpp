// The single-project screensaver (staged as LVStudio.dat, the template the studio's export copies):
// plays the project appended to its own file with the player's rules.

#include "formats/SaverPayload.h"
#include "platform/core/Errors.h"
#include "platform/core/Paths.h"
#include "platform/system/SingleInstance.h"
#include "playback/PlayerServices.h"
#include "studio/FScrSvr.h"
#include "studio/ProgramBody.h"
#include "studio/StderrDialogs.h"
#include "studiosaver/StudioSaverPayload.h"
#include "ui/Application.h"
#include "ui/BitmapImage.h"
#include "ui/ForeignPicture.h"
#include "ui/HostWindow.h"
#include "ui/QtDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cstdlib>
#include <iostream>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

// Prints "<program file name>: <message>" to standard error and hands back the exit status. The
// status is 1 unless the caller passes another, as main's default branch does with 2.
int fail(const std::string& message, int status = 1) {
    std::cerr << lv::programFile().filename().string() << ": " << message << '\n';
    return status;
}

// Each process unpacks into a folder of its own: a daemon runs one of us per monitor.
fs::path workFolder() {
    // The folder is the saver temp folder for this program's path, then this process id, for
    // example ".../1234". create_directories also succeeds when the folder already exists.
    const fs::path folder = lv::GetSaverTempDir(lv::programFile().string()) / std::to_string(::getpid());
    fs::create_directories(folder);
    return folder;
}

// Reads the sound and duration choices that runConfiguration writes, from the same file that
// StudioSaverChoicesFile names.
lv::TStudioSaverChoices choices() {
    return lv::ReadStudioSaverChoices(lv::StudioSaverChoicesFile(lv::programFile(), lv::windowsDirectory()));
}

// Full screen (/S), or inside a daemon's window (the hack arguments).
int runPlayer(int argc, char** argv, const std::optional<lv::ui::THackTarget>& hack) {
    // Only the full-screen start takes the single-instance guard. If acquiring throws or yields
    // nothing, the process quietly exits with 0, so a second full-screen start does not play. Hack
    // starts skip the guard because a daemon runs one process per monitor.
    std::unique_ptr<lv::SingleInstanceGuard> guard;
    if (!hack) {
        try {
            guard = lv::SingleInstanceGuard::acquire();
        } catch (const lv::Error&) {
        }
        if (!guard) return 0;
    } else {
        // The platform has to be chosen before the QApplication below is constructed. xcb is
        // forced so the player can be embedded into the daemon's X window by its id.
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    QApplication application(argc, argv);
    lv::ui::endOnTerminationSignals();
    QApplication::setApplicationName(QStringLiteral("Lumivale Player"));
    const lv::TStudioSaverFiles files(lv::programFile(), workFolder());
    const lv::TStudioSaverChoices chosen = choices();
    std::optional<unsigned long> window;
    QSize size = lv::ui::screenSize();
    if (hack) {
        // With --root the player goes into the root window; otherwise it goes into the window the
        // hack arguments name, which may be absent.
        window = hack->Root ? lv::ui::rootWindow() : hack->Window;
        // An absent window or one whose size cannot be read leaves foreign empty. The start then
        // fails and reports window 0 when no id was given.
        const std::optional<QSize> foreign = window ? lv::ui::foreignWindowSize(*window) : std::nullopt;
        if (!foreign) return fail("window " + std::to_string(window.value_or(0)) + " is not a window");
        size = *foreign;
    }
    lv::StderrDialogs quiet(lv::programFile().filename().string());
    lv::ui::QtDialogs boxes;
    // Inside a daemon's window, messages go to standard error through quiet; full screen uses Qt
    // message boxes. Both objects live until this function returns, so the reference stays valid
    // for the player's whole run.
    lv::DialogService& dialogs = hack ? static_cast<lv::DialogService&>(quiet) : boxes;
    std::unique_ptr<lv::TSoundOutput> sound;
    // Effect sound is used only when the user chose sound and the payload carries one. Otherwise a
    // silent output is made, so the player always receives a sound object.
    if (chosen.Sound && files.HasSound())
        sound = lv::MakeEffectSound();
    else
        sound = std::make_unique<lv::TSilentSound>();
    lv::TfmScrSvr player(lv::TPlayerRole::ProjectPreview, {size.width(), size.height()}, dialogs,
                         std::move(sound));
    player.Session.SetConfig(std::make_unique<lv::TConfig>(files.Settings()));
    // The sound flag passed here is the same condition as the one that chose the sound output
    // above.
    player.Session.SetPreview(files.Project().string(), 100, chosen.Sound && files.HasSound(), true, false);
    // Embedding happens before Start. If the window disappeared since its size was read, the
    // player exits with status 1 and a message.
    if (window && !lv::ui::embedInForeignWindow(player, *window)) return fail("the window has gone");
    if (!player.Start()) return 1;
    // A duration of 0 (shown as "never" in the configuration dialog) leaves the settings as
    // loaded. Any positive number of seconds turns on ChangeProjects with that duration.
    if (chosen.Duration > 0) {
        player.Session.Settings.ChangeProjects = true;
        player.Session.Settings.Duration = chosen.Duration;
    }
    // An embedded player is only shown, because the foreign window gives it its place. Full screen
    // sets the geometry to the screen size at the origin first, then takes focus and comes to the
    // front.
    if (window) {
        player.show();
    } else {
        player.setGeometry(0, 0, size.width(), size.height());
        player.showFullScreen();
        player.activateWindow();
        player.raise();
    }
    // The exit status of the process is whatever the event loop returns.
    return lv::ui::runEventLoop();
}

// /C: what this screensaver plays, and its two choices.
int runConfiguration(int argc, char** argv) {
    // Configuration takes no single-instance guard, so it can open while a player runs.
    QApplication application(argc, argv);
    lv::ui::endOnTerminationSignals();
    const lv::TStudioSaverFiles files(lv::programFile(), workFolder());
    const fs::path file = lv::StudioSaverChoicesFile(lv::programFile(), lv::windowsDirectory());
    lv::TStudioSaverChoices chosen = lv::ReadStudioSaverChoices(file);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Lumivale Screen Saver"));
    auto* layout = new QVBoxLayout(&dialog);
    // Falls back to the project file's stem when the payload has no title. For example, an empty
    // title and a project ".../Sea.lvp" give "Sea".
    const std::string title = files.Title().empty() ? files.Project().stem().string() : files.Title();
    layout->addWidget(
        new QLabel(QStringLiteral("This screen saver plays \"%1\".").arg(QString::fromStdString(title))));
    auto* duration = new QSpinBox;
    // The range is 0 to 3600 seconds. The special text shows "never" at 0, which matches runPlayer
    // treating 0 as no restart.
    duration->setRange(0, 3600);
    duration->setSuffix(QStringLiteral(" s"));
    duration->setSpecialValueText(QStringLiteral("never"));
    duration->setValue(chosen.Duration);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Start again after")));
    row->addWidget(duration);
    layout->addLayout(row);
    auto* sound = new QCheckBox(QStringLiteral("Sound"));
    // The box is ticked only if sound was chosen and the payload has a sound. Without a sound the
    // box is disabled and unticked, so accepting saves Sound as false.
    sound->setChecked(chosen.Sound && files.HasSound());
    sound->setEnabled(files.HasSound());
    layout->addWidget(sound);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // The choices are written only on OK. A failed write shows an error box parented to the
    // dialog, and the dialog still closes.
    QObject::connect(&dialog, &QDialog::accepted, [&] {
        chosen.Duration = duration->value();
        chosen.Sound = sound->isChecked();
        try {
            lv::WriteStudioSaverChoices(file, chosen);
        } catch (const lv::Error& error) {
            lv::ui::QtDialogs(&dialog).show(lv::MessageKind::Error, error.what());
        }
    });
    // finished fires on both OK and Cancel, so either ends the event loop and lets the function
    // return.
    QObject::connect(&dialog, &QDialog::finished, &application, &QCoreApplication::quit);
    dialog.show();
    return lv::ui::runEventLoop();
}

// /P: the project's picture in the settings dialog's preview box.
int runPreview(int argc, char** argv, unsigned long window) {
    // Preview is guarded like full screen, so a second preview process returns 0 without drawing.
    std::unique_ptr<lv::SingleInstanceGuard> guard;
    try {
        guard = lv::SingleInstanceGuard::acquire();
    } catch (const lv::Error&) {
    }
    if (!guard) return 0;
    // The offscreen platform with a QGuiApplication opens no window of its own. The picture is
    // drawn into the settings dialog's window by its id.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    lv::ui::endOnTerminationSignals();
    const lv::TStudioSaverFiles files(lv::programFile(), workFolder());
    lv::TProject project;
    project.LoadFromFile(files.Project());
    // The project's picture is copied into an image, and drawing keeps going until a termination
    // signal has been requested.
    lv::ui::showPictureInForeignWindow(window, lv::ui::bitmapImage(project.Picture).copy(),
                                       [] { return !lv::ui::terminationRequested(); });
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // The mode depends on the name the program was run under. An empty argv falls back to the
    // template's own name.
    const std::string name = fs::path(argc > 0 ? argv[0] : "LVStudio.dat").filename().string();
    // std::min(argc, 1) skips the program name, and still gives an empty list when argc is 0.
    const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    try {
        switch (lv::ChooseStudioStart(name, arguments)) {
        case lv::TStudioStart::Hack:
            // The window id can come from the arguments or from XSCREENSAVER_WINDOW. getenv
            // returns null when that variable is unset.
            return runPlayer(argc, argv,
                             lv::ui::parseHackArguments(arguments, std::getenv("XSCREENSAVER_WINDOW")));
        case lv::TStudioStart::Player:
            return runPlayer(argc, argv, std::nullopt);
        case lv::TStudioStart::Configure:
        // Both configure starts show the same dialog.
        case lv::TStudioStart::ConfigureStudio:
            return runConfiguration(argc, argv);
        case lv::TStudioStart::Preview:
            // SaverWindowArgument reads the window id that follows /P.
            return runPreview(argc, argv, lv::SaverWindowArgument(arguments));
        case lv::TStudioStart::Password:
            lv::SaverWindowArgument(arguments); // no password library here: only the argument is checked
            return 0;
        default:
            // Under its own name (the template itself) or with a switch of no screensaver: say what it is.
            return fail("a single-project screensaver: run a copy with a project appended (the studio's "
                        "Save As .scr, lvtool export-saver) with /S, /C, /P ID, --root or --window-id ID",
                        2);
        }
    } catch (const lv::IoError& error) {
        // Catch clauses are tried in order, so an IoError is reported with its path and reason
        // before the general std::exception handler can take it.
        return fail(error.path() + ": " + error.reason());
    } catch (const std::exception& error) {
        return fail(error.what());
    }
}
