/*
 * Builds the creator's real services: the slide show, single-file and skin-window previews call
 * the saver runtime in this process, and the file choosers and the Save-changes question use Qt
 * dialogs. A captured skin window is given a project copy whose list holds small copies of at most
 * its first 24 pictures, each with its own flag.
 */
#include "creator/ui/CreatorWiring.h"

#include "creator/ui/ReducedPictures.h"
#include "formats/uCreatorProject.h"
#include "platform/core/Paths.h"
#include "saver/ui/SaverShows.h"
#include "skin/uLVForms.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>

namespace lv {
namespace fs = std::filesystem;

namespace {

// A captured window is drawn at a fraction of its size and shows only its first pictures: it gets
// small copies of those, so that the picture redraws quickly even for a list of large photographs.
constexpr size_t kCapturedPictures = 24;

// Copies the whole project, then rebuilds its list from reduced copies, taking each flag by the
// same index as its file. For 100 files the copy lists 24; for 5 it lists 5; an empty list stays
// empty.
TLVCProject withSmallPictures(const TLVCProject& project) {
    // One reduced-picture store for the process, created on the first capture in a folder under
    // the private temporary folder and reused by later captures.
    static TReducedPictures reduced(privateTempFolder() / "creator-pictures");
    TLVCProject copy = project;
    copy.FileList = TLVCFileList();
    const size_t count = std::min(project.FileList.Files.size(), kCapturedPictures);
    for (size_t i = 0; i < count; ++i) {
        const std::string& file = project.FileList.Files[i];
        copy.FileList.Add(reduced.copyOf(file).string(), project.FileList.Flags[i]);
    }
    return copy;
}

} // namespace

std::optional<TSkinCapture> showSkinWindowOfRuntime(const TLVForms& skin, const TLVCProject& project,
                                                    std::string_view windowName, bool capture,
                                                    QWidget* host) {
    // Only a capture gets the reduced list; a modal window shows the project as it is.
    if (!capture) return ShowSkinWindow(skin, project, windowName, false, host);
    return ShowSkinWindow(skin, withSmallPictures(project), windowName, true, host);
}

// The previews are the saver runtime's own windows, run in this process.
TCreatorServices creatorRuntimeServices(DialogService& dialogs) {
    // The runtime keeps a pointer to these dialogs, so the object passed in must stay alive while
    // the runtime may show messages.
    SaverEnvironment().Dialogs = &dialogs;
    TCreatorServices services;
    services.RunSlideShow = [](const TLVCProject& project) { RunSlideShow(project); };
    services.RunSingleFile = [](const TLVCProject& project, const std::string& path) {
        RunSingleFile(project, path);
    };
    services.ShowSkinWindow = showSkinWindowOfRuntime;
    return services;
}

TCreatorChoosers qtCreatorChoosers(QWidget* parent) {
    TCreatorChoosers choosers;
    // QPointer turns null once the parent is destroyed, so a later chooser opens without an owner
    // rather than with a dangling one.
    QPointer<QWidget> owner(parent);
    choosers.OpenFile = [owner](const std::string& caption,
                                const std::string& filter) -> std::optional<std::string> {
        const QString file = QFileDialog::getOpenFileName(owner, QString::fromStdString(caption), QString(),
                                                          QString::fromStdString(filter));
        // Qt returns an empty name when the user cancels; that becomes nothing, as an empty list
        // does for OpenFiles.
        if (file.isEmpty()) return std::nullopt;
        return file.toStdString();
    };
    choosers.OpenFiles = [owner](const std::string& caption, const std::string& filter) {
        std::vector<std::string> files;
        for (const QString& file : QFileDialog::getOpenFileNames(owner, QString::fromStdString(caption),
                                                                 QString(), QString::fromStdString(filter)))
            files.push_back(file.toStdString());
        return files;
    };
    choosers.SaveFile = [owner](const std::string& caption, const std::string& filter,
                                const std::string& suggested) -> std::optional<std::string> {
        const QString file =
            QFileDialog::getSaveFileName(owner, QString::fromStdString(caption),
                                         QString::fromStdString(suggested), QString::fromStdString(filter));
        if (file.isEmpty()) return std::nullopt;
        return file.toStdString();
    };
    choosers.AskSaveChanges = [owner](const std::string& question) {
        // Save is the default button. Save maps to Yes and Discard to No; Cancel, or closing the
        // box any other way, gives Cancel.
        const auto answer = QMessageBox::question(
            owner, QStringLiteral("Lumivale Screensaver Creator"), QString::fromStdString(question),
            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
        if (answer == QMessageBox::Save) return DialogAnswer::Yes;
        if (answer == QMessageBox::Discard) return DialogAnswer::No;
        return DialogAnswer::Cancel;
    };
    return choosers;
}

} // namespace lv
