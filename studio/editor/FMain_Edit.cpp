/*
 * Handles the Edit menu and the wave-setting menu. Each handler does nothing without an attached
 * project, except Delete. Undo, redo and clear change the mask through the worksheet and then
 * share MaskReplaced, which updates the preview, the modified flag, the enabled commands and the
 * caption. The wave-setting handlers save, load or delete through the settings manager and rebuild
 * the Load and Delete lists afterwards.
 */
#include "platform/core/Cp1252.h"
#include "platform/system/DialogService.h"
#include "studio/editor/FMain.h"
#include "studio/editor/FWorkSheet.h"

#include <QAction>

// The Edit menu and the wave-setting menu of the Animation Effect button.

namespace lv {

void TfmStudio::MaskReplaced() {
    // The preview animates the mask it has mapped: map the new one.
    if (Worksheet->PreviewMode) Generator_.BuildAreaMap();
    Modified_ = true;
    EnableCommands();
    UpdateCaption();
}

void TfmStudio::UndoClick() {
    if (!Attached) return;
    Worksheet->UndoMask();
    MaskReplaced();
}

void TfmStudio::RedoClick() {
    if (!Attached) return;
    Worksheet->RedoMask();
    MaskReplaced();
}

void TfmStudio::ClearMaskClick() {
    if (!Attached) return;
    Worksheet->ClearMask();
    // Pushing the cleared state makes Clear itself an undo step.
    Worksheet->PushState();
    if (Worksheet->PreviewMode) Generator_.ResetOutput();
    MaskReplaced();
    Worksheet->Refresh();
}

void TfmStudio::InvertMaskClick() {
    if (!Attached) return;
    // Invert does not go through MaskReplaced, so it neither marks the project modified nor adds
    // an undo step.
    Worksheet->InvertMask = !Worksheet->InvertMask;
    Worksheet->Refresh();
    Action(TCommand::InvertMask)->setChecked(Worksheet->InvertMask);
}

void TfmStudio::AddWaveSetting() {
    if (!Attached || !Context.Dialogs) return;
    const std::optional<std::string> typed = Context.Dialogs->inputBox("Water Setting", "Name :", "");
    if (!typed || typed->empty()) return;
    std::string name;
    try {
        // Names are stored in Windows-1252; text that cannot convert is reported and nothing is
        // saved.
        name = utf8ToCp1252(*typed);
    } catch (const std::exception& error) {
        ShowError(error);
        return;
    }
    // The name is checked after conversion, but the prompt shows it as typed.
    if (WaveSettings_->Exists(name) &&
        !Context.Dialogs->askYesNo(MessageKind::Warning, "Water setting with name '" + *typed +
                                                             "' already exists.\rDo you want to overwrite ?"))
        return;
    try {
        WaveSettings_->SaveSetting(name, CurrentArea());
    } catch (const std::exception& error) {
        ShowError(error);
    }
    // The menus are rebuilt even when the save failed.
    BuildWaveSettingMenus();
}

void TfmStudio::LoadWaveSetting(const std::string& name) {
    if (!Attached) return;
    try {
        // The values go into the currently selected area only.
        WaveSettings_->LoadSetting(name, CurrentArea());
    } catch (const std::exception& error) {
        ShowError(error);
        BuildWaveSettingMenus();
        return;
    }
    BuildWaveSettingMenus();
    ShowAreaValues();
    // After a successful load the panels show the new values, the distortion is reseeded and the
    // project counts as modified.
    Generator_.RandomizeDistortion();
    Modified_ = true;
    UpdateCaption();
}

void TfmStudio::DeleteWaveSetting(const std::string& name) {
    // Works with or without a project; without a dialog service nothing is deleted. The stored
    // Windows-1252 name is converted back for the prompt.
    if (!Context.Dialogs ||
        !Context.Dialogs->askYesNo(MessageKind::Confirmation,
                                   "Are you sure you want to delete '" + cp1252ToUtf8(name) + "' ?"))
        return;
    try {
        WaveSettings_->DeleteSetting(name);
    } catch (const std::exception& error) {
        ShowError(error);
    }
    BuildWaveSettingMenus();
}

} // namespace lv
