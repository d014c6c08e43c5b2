/*
 * Starts the studio: it builds the Qt application, then fills a TStudioContext with callbacks that
 * put real Qt dialogs, message boxes and xdg-open behind the main window's requests. It then
 * creates TfmStudio on that context, shows it maximised, opens any project given at start and runs
 * the event loop. The helpers above runStudio decide from names alone: project arguments and the
 * screensaver name by their upper-cased extension, and file filters by turning the pipe-separated
 * form into Qt's double-semicolon form. The lambdas capture the local dialogs object by reference,
 * which holds because it lives until the event loop returns.
 */
#include "studio/editor/RunStudio.h"

#include "formats/uConfig.h"
#include "platform/core/AsciiText.h"
#include "platform/core/Paths.h"
#include "studio/FScrSvr.h"
#include "studio/config/FNewProject.h"
#include "studio/config/FSSConfig.h"
#include "studio/editor/FExportVideo.h"
#include "studio/editor/FMain.h"
#include "ui/Application.h"
#include "ui/QtDialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <filesystem>
#include <system_error>

namespace lv {

bool IsStudioProjectArgument(const std::string& argument) {
    if (argument.empty()) return false;
    const std::filesystem::path path(argument);
    std::error_code ec;
    // The error_code overload of is_regular_file reports a missing or unreadable path as false
    // instead of throwing. The extension compare ignores letter case, so "a.Lvp" counts too.
    return asciiUpperCase(path.extension().string()) == ".LVP" && std::filesystem::is_regular_file(path, ec);
}

bool IsSaverName(const std::string& programName) {
    return asciiUpperCase(std::filesystem::path(programName).extension().string()) == ".SCR";
}

std::string QtFileFilter(const std::string& filter) {
    // Every other field is a pattern list the description already names in its brackets.
    std::string result;
    size_t start = 0;
    // Walks the bar-separated fields from zero. The test lets start equal the size, so a trailing
    // bar yields a last, empty field, and an empty filter runs once and returns empty. Example:
    // "Projects (*.lvp)|*.lvp|All (*.*)|*.*" gives "Projects (*.lvp);;All (*.*)".
    for (int field = 0; start <= filter.size(); ++field) {
        const size_t bar = filter.find('|', start);
        const std::string part =
            filter.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        if (field % 2 == 0) {
            // Trailing spaces are trimmed, and an empty or all-space description is dropped rather
            // than adding an empty entry.
            const size_t last = part.find_last_not_of(' ');
            if (last != std::string::npos) result += (result.empty() ? "" : ";;") + part.substr(0, last + 1);
        }
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return result;
}

int runStudio(int argc, char** argv, const std::string& projectPath) {
    QApplication application(argc, argv);
    ui::endOnTerminationSignals();
    QApplication::setApplicationName(QString::fromLatin1(TfmStudio::kTitle));
    ui::QtDialogs dialogs;
    // Hands a path or link to the desktop's default handler as a detached process, so the studio
    // neither waits for it nor owns it.
    auto openWithDesktop = [](const std::string& target) {
        QProcess::startDetached(QStringLiteral("xdg-open"), {QString::fromStdString(target)});
    };

    TStudioContext context;
    context.Dialogs = &dialogs;
    context.ProgramFolder = programFolder();
    context.SettingsFolder = windowsDirectory();
    context.OpenFile = [&dialogs](const std::string& caption, const std::string& filter) {
        return dialogs.openFile(caption, QtFileFilter(filter));
    };
    context.SaveFile = [&dialogs](const std::string& caption, const std::string& filter,
                                  const std::string& suggested) {
        return dialogs.saveFile(caption, QtFileFilter(filter), suggested);
    };
    context.AskSaveChanges = [](const std::string& name) {
        const auto answer = QMessageBox::question(
            QApplication::activeWindow(), QString::fromLatin1(TfmStudio::kTitle),
            QStringLiteral("Save changes to %1?").arg(QString::fromStdString(name)),
            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
        // Any answer other than Save or Discard, including closing the box, counts as Cancel.
        return answer == QMessageBox::Save      ? TSaveAnswer::Save
               : answer == QMessageBox::Discard ? TSaveAnswer::Discard
                                                : TSaveAnswer::Cancel;
    };
    TNewProjectContext newContext;
    newContext.ProgramFolder = context.ProgramFolder;
    newContext.SettingsFolder = context.SettingsFolder;
    newContext.Dialogs = &dialogs;
    // Holds its own copy of the new-project context and rereads the studio folder from the
    // configuration on every call, so each dialog sees a folder changed since start.
    auto withStudioFolder = [newContext]() mutable {
        newContext.StudioFolder = TConfig().ReadPath();
        return newContext;
    };
    context.NewProjectDialog = [withStudioFolder](TProject& project) mutable {
        return RunNewProjectDialog(project, withStudioFolder(), QApplication::activeWindow());
    };
    context.PropertiesDialog = [withStudioFolder](TProject& project) mutable {
        return RunPropertiesDialog(project, withStudioFolder(), QApplication::activeWindow());
    };
    context.ConfigurationDialog = [&dialogs, openWithDesktop] {
        TSSConfigContext config;
        config.Dialogs = &dialogs;
        const QSize screen = ui::screenSize();
        config.ScreenWidth = screen.width();
        config.ScreenHeight = screen.height();
        // Captures dialogs by reference, like the outer lambda, so the preview uses the same
        // dialog object that outlives the event loop.
        config.ShowProjectPreview = [&dialogs](const std::string& path, int32_t speed, bool sound,
                                               bool proportional, bool stretch) {
            ShowProjectPreview(path, speed, sound, proportional, stretch, dialogs);
        };
        config.OpenWithDesktop = openWithDesktop;
        TfmSSConfig dialog(config, QApplication::activeWindow());
        dialog.exec();
    };
    context.StudioPreview = [&dialogs](TProject& project, bool stretch) {
        ShowStudioPreview(project, stretch, dialogs);
    };
    context.OpenWithDesktop = openWithDesktop;
    context.ExportVideoDialog = [&dialogs](const TProject& project) {
        TfmExportVideo dialog(
            project, dialogs,
            [&dialogs](const std::string& caption, const std::string& filter, const std::string& suggested) {
                return dialogs.saveFile(caption, filter, suggested);
            },
            QApplication::activeWindow());
        dialog.exec();
    };
    context.AboutBox = [] {
        QMessageBox::about(QApplication::activeWindow(), QStringLiteral("About Lumivale Studio"),
                           QStringLiteral("<b>Lumivale Studio</b> %1<br>Water for your photographs.")
                               .arg(QStringLiteral(LV_VERSION)));
    };

    TfmStudio studio(context);
    // Without a window manager a maximise request alone may leave a small window: set the geometry too.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        studio.setGeometry(screen->availableGeometry());
    // The project opens only after the window is shown; runEventLoop then runs until the window
    // closes, and its result becomes runStudio's result.
    studio.showMaximized();
    if (!projectPath.empty()) studio.OpenProject(projectPath);
    return ui::runEventLoop();
}

} // namespace lv
