// LVStudio: chooses its role from the command line and its own name, then runs it.

#include "platform/core/Errors.h"
#include "platform/system/SingleInstance.h"
#include "platform/system/Ticks.h"
#include "studio/FScrSvr.h"
#include "studio/ProgramBody.h"
#include "studio/config/FSSConfig.h"
#include "studio/editor/RunStudio.h"
#include "ui/Application.h"
#include "ui/QtDialogs.h"

#include <QApplication>
#include <QProcess>
#include <filesystem>
#include <iostream>

namespace {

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
    if (!guard) return 0;

    QApplication application(argc, argv);
    lv::ui::endOnTerminationSignals();
    QApplication::setApplicationName(QStringLiteral("Lumivale Player"));
    QApplication::setQuitOnLastWindowClosed(true);
    lv::ui::QtDialogs dialogs;
    const QSize screen = lv::ui::screenSize();
    lv::TfmScrSvr player(lv::TPlayerRole::ScreenSaver, {screen.width(), screen.height()}, dialogs);
    player.ProcessStartTick = processStart;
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
    context.OpenWithDesktop = [](const std::string& target) {
        QProcess::startDetached(QStringLiteral("xdg-open"), {QString::fromStdString(target)});
    };
    lv::TfmSSConfig dialog(context);
    dialog.show();
    return lv::ui::runEventLoop();
}

} // namespace

int main(int argc, char** argv) {
    const uint32_t processStart = lv::tickCount();
    const std::string name = std::filesystem::path(argc > 0 ? argv[0] : "LVStudio").filename().string();
    const std::string first = argc > 1 ? argv[1] : "";
    switch (lv::ChooseStudioStart(name, first)) {
    case lv::TStudioStart::Player:
        return runPlayer(argc, argv, processStart);
    case lv::TStudioStart::Configure:
        return runConfiguration(argc, argv, true, "Lumivale Player");
    case lv::TStudioStart::ConfigureStudio:
        return runConfiguration(argc, argv, false, "Lumivale Screen Saver");
    case lv::TStudioStart::NotAvailable:
        break;
    }
    // Under a ".scr" name every start belongs to the saver dispatch: an unknown switch does nothing.
    if (lv::IsSaverName(name)) {
        std::cout << lv::StudioUsage();
        return 0;
    }
    return lv::runStudio(argc, argv, lv::IsStudioProjectArgument(first) ? first : std::string());
}
