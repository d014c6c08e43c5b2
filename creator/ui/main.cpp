// LVCreator: the wizard that builds a screensaver. "LVCreator FILE.lvc" opens that project at start.

#include "creator/ui/CreatorWiring.h"
#include "creator/ui/FCreator.h"
#include "formats/SaverPayload.h"
#include "formats/uConfig.h"
#include "platform/core/Paths.h"
#include "ui/Application.h"
#include "ui/QtDialogs.h"

#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QStyle>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    lv::ui::endOnTerminationSignals();
    QApplication::setApplicationName(QString::fromUtf8(lv::kCreatorApplicationTitle));
    QApplication::setQuitOnLastWindowClosed(true);

    lv::ui::QtDialogs dialogs;
    lv::TCreatorContext context;
    context.ProgramFolder = lv::programFolder();
    // The settings folder is taken from windowsDirectory.
    context.SettingsFolder = lv::windowsDirectory();
    context.StudioFolder = lv::TConfig().ReadPath();
    // Temporary files such as the skin page's project copy go into a work folder derived from the
    // program file's path.
    context.WorkFolder = lv::GetSaverTempDir(lv::programFile().string());
    context.Dialogs = &dialogs;
    context.Services = lv::creatorRuntimeServices(dialogs);
    context.OpenDocument = [](const std::string& target) {
        // Documents are opened by xdg-open as a detached process, which is not waited for.
        QProcess::startDetached(QStringLiteral("xdg-open"), {QString::fromStdString(target)});
    };

    lv::TfmLVCreator window(context);
    // The choosers are set once the window exists, since they are made with it as their parent.
    window.SetChoosers(lv::qtCreatorChoosers(&window));
    // Centres the window at its own size in the primary screen's available area.
    window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.size(),
                                           application.primaryScreen()->availableGeometry()));
    window.show();
    const QStringList arguments = QApplication::arguments();
    // Only the first argument is used, as the project to open.
    if (arguments.size() > 1) window.OpenProject(arguments.at(1).toStdString());
    return lv::ui::runEventLoop();
}
