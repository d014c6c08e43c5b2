/*
 * File menu handlers for the studio window. New, Open and Close first ask ConfirmDiscard whether
 * unsaved work may go, then call StopForDialog to halt the live preview before any dialog opens.
 * Dialogs and pickers come from Context callbacks, and an action does nothing when its callback is
 * empty. Modified_ holds the unsaved state. AttachProject and DetachFromEditor hand the project to
 * the editor or take it away, and a failed load always ends in a detach so the editor is never
 * left on a half-filled project.
 */
#include "formats/uConfig.h"
#include "platform/system/DialogService.h"
#include "studio/editor/FMain.h"
#include "studio/editor/FWorkSheet.h"

#include <QCheckBox>
#include <QScopeGuard>
#include <filesystem>
#include <system_error>

// The File menu: New, Open, Close, Save, Save As, Properties and the "Save changes" question.

namespace lv {

// Returns true when the caller may go ahead and replace or close the project. The name offered is
// the file's last part, else the title, else "Untitled": for example "C:/work/lake.lvp" shows as
// "lake.lvp". A missing AskSaveChanges callback counts as Cancel.
bool TfmStudio::ConfirmDiscard() {
    if (!Attached || !Modified_) return true;
    const std::string name = Project_.FileName.empty()
                                 ? (Project_.Title.empty() ? std::string("Untitled") : Project_.Title)
                                 : std::filesystem::path(Project_.FileName).filename().string();
    const TSaveAnswer answer = Context.AskSaveChanges ? Context.AskSaveChanges(name) : TSaveAnswer::Cancel;
    if (answer == TSaveAnswer::Cancel) return false;
    if (answer == TSaveAnswer::Discard) return true;
    if (Project_.FileName.empty()) return false; // nowhere to save: keep the work open
    try {
        // Any exception from the save is shown and turns into false, so the caller stops and the
        // modified work stays open.
        TConfig settings = Settings();
        Project_.Save(settings);
    } catch (const std::exception& error) {
        ShowError(error);
        return false;
    }
    Modified_ = false;
    return true;
}

void TfmStudio::NewClick() {
    if (!ConfirmDiscard()) return;
    StopForDialog(true);
    if (!Context.NewProjectDialog) return;
    try {
        // False means the dialog was cancelled: the project is not reattached and Modified_ is
        // left as it was.
        if (!Context.NewProjectDialog(Project_)) return;
    } catch (const std::exception& error) {
        // The picture did not load: whatever the project held before is gone.
        DetachFromEditor(error.what());
        return;
    }
    Modified_ = false;
    AttachProject(true);
}

void TfmStudio::OpenClick() {
    if (!ConfirmDiscard()) return;
    StopForDialog(true);
    if (!Context.OpenFile) return;
    const std::optional<std::string> file = Context.OpenFile("Open Project", kOpenFilter);
    if (file) OpenProject(*file);
}

// Returns whether the load succeeded. StopForDialog runs here too, so callers that skip OpenClick
// also halt the preview first.
bool TfmStudio::OpenProject(const std::filesystem::path& file) {
    StopForDialog(true);
    try {
        Project_.LoadFromFile(file);
    } catch (const std::exception& error) {
        // The load empties the project before it reads: close it rather than paint on nothing.
        DetachFromEditor(error.what());
        return false;
    }
    Modified_ = false;
    AttachProject(false);
    return true;
}

void TfmStudio::CloseClick() {
    if (!ConfirmDiscard()) return;
    StopForDialog(true);
    DetachFromEditor("");
}

// Unlike the other actions there is no discard question and no try block, so exceptions from Save
// reach the caller. Modified_ is cleared only when the project has a file name after the save.
void TfmStudio::SaveClick() {
    if (!Attached) return;
    StopForDialog(false);
    TConfig settings = Settings();
    Project_.Save(settings);
    if (!Project_.FileName.empty()) Modified_ = false;
    UpdateCaption();
}

void TfmStudio::SaveAsClick() {
    if (!Attached || !Context.SaveFile) return;
    // Remembers whether the preview was running. The checkbox stays ticked, so RestorePreview can
    // restart it afterwards.
    const bool was = StopForDialog(false);
    const auto restore = qScopeGuard([&] { RestorePreview(was); }); // also when the save fails
    const std::optional<std::string> file = Context.SaveFile("Save As", kSaveFilter, Project_.FileName);
    if (file) SaveAs(*file);
}

// A name without an extension gets ".lvp": "scene" becomes "scene.lvp", while "scene.scr" keeps
// its own. SaveAsKindOf then picks the writer from that final name. Modified_ is never changed
// here.
void TfmStudio::SaveAs(const std::string& chosen) {
    if (!Attached) return;
    std::string fileName = chosen;
    if (std::filesystem::path(fileName).extension().empty()) fileName += ".lvp";
    switch (SaveAsKindOf(fileName)) {
    case TSaveAsKind::Project:
        // A copy: the project keeps its own file, which Save writes.
        Project_.SaveToFile(fileName);
        return;
    case TSaveAsKind::ScreenSaver: {
        std::error_code ec;
        // If the existence check itself fails, exists reports false and the export goes ahead
        // without asking.
        if (std::filesystem::exists(fileName, ec) &&
            !Context.Dialogs->askYesNo(MessageKind::Confirmation,
                                       "File " + fileName + " already exists.\r\nDo you want to overwrite ?"))
            return;
        Project_.ExportScreenSaver(fileName, *Context.Dialogs, Settings().ReadPath());
        return;
    }
    case TSaveAsKind::Other:
        return;
    }
}

void TfmStudio::PropertiesClick() {
    if (!Attached || !Context.PropertiesDialog) return;
    StopForDialog(true);
    try {
        if (!Context.PropertiesDialog(Project_)) return;
    } catch (const std::exception& error) {
        DetachFromEditor(error.what());
        return;
    }
    // Any accepted change of properties counts as an edit. The generator is given the project
    // again so it works from the new settings.
    Modified_ = true;
    AttachProject(false);
    Generator_.SetProject(Project_);
}

} // namespace lv
