/*
 * Tools and Help menu handlers, plus the live preview that animates the picture in the worksheet.
 * The preview's on/off state is the cbPreview checkbox. StopForDialog halts the frames and reports
 * whether they were running, and RestorePreview restarts them afterwards. While
 * Worksheet->PreviewMode is set, PreviewLoop calls PreviewPass once per frame until it returns
 * false. Each pass asks the generator for a frame, which the worksheet paints instead of the
 * picture and mask.
 */
#include "formats/uConfig.h"
#include "platform/core/Paths.h"
#include "platform/system/DialogService.h"
#include "studio/editor/FMain.h"
#include "studio/editor/FWorkSheet.h"

#include <QCheckBox>
#include <QScopeGuard>
#include <filesystem>
#include <system_error>

// The Tools and Help menus and the live preview.

namespace lv {

void TfmStudio::ConfigurationClick() {
    const bool was = StopForDialog(false);
    if (Context.ConfigurationDialog) Context.ConfigurationDialog();
    // The dialog may change the frame rate, so it is read again after the dialog closes and before
    // the preview resumes.
    PreviewLoop.setFrameRate(Settings().ReadFrameRate());
    RestorePreview(was);
}

void TfmStudio::AddToPlayerClick() {
    if (!Attached) return;
    TConfig settings = Settings();
    // Any exception from the first try is taken to mean the project must be saved first, and leads
    // to the save question.
    try {
        Project_.AddToCatalog(settings);
        return;
    } catch (const std::exception&) {
    }
    if (!Context.Dialogs->askYesNo(
            MessageKind::Confirmation,
            "You must save the project before can be added to catalog.\r\nDo you want to save it now ?"))
        return;
    SaveClick();
    Project_.AddToCatalog(settings);
}

void TfmStudio::FullPreviewClick() {
    if (!Attached || !Context.StudioPreview) return;
    const bool was = StopForDialog(false);
    // The project is written to a temporary file and read back into a separate TProject, so the
    // full preview runs on its own copy. The guard deletes the file, ignoring errors, and resumes
    // the preview even when saving, loading or previewing throws.
    const std::filesystem::path file = privateTempFolder() / "~LVPreview.LVP";
    const auto cleanUp = qScopeGuard([&] {
        std::error_code ec;
        std::filesystem::remove(file, ec);
        RestorePreview(was);
    });
    Project_.SaveToFile(file);
    TProject preview;
    preview.LoadFromFile(file);
    Context.StudioPreview(preview, cbStretch->isChecked());
}

void TfmStudio::ContentsClick() {
    if (Context.OpenWithDesktop)
        Context.OpenWithDesktop((Context.ProgramFolder / "help" / "index.html").string());
}

void TfmStudio::ReleaseInfoClick() {
    if (Context.OpenWithDesktop) Context.OpenWithDesktop(Settings().ReadPath() + "ReleaseInfo.txt");
}

// The QSignalBlocker unticks the box without its toggled signal firing, so no handler runs again.
// Returns the state from before the call.
bool TfmStudio::StopForDialog(bool untick) {
    const bool was = cbPreview->isChecked();
    Worksheet->PreviewMode = false;
    StopPreview();
    if (untick && was) {
        const QSignalBlocker block(cbPreview);
        cbPreview->setChecked(false);
    }
    return was;
}

void TfmStudio::RestorePreview(bool wasOn) {
    if (!wasOn || !Attached) return;
    Worksheet->PreviewMode = true;
    StartPreview();
}

// When the box disagrees with on, ticking it is left to its toggle handler. When it agrees, the
// preview is started or stopped directly.
void TfmStudio::SetAutoPreview(bool on) {
    if (cbPreview->isChecked() != on) {
        cbPreview->setChecked(on); // comes back here through the toggle
        return;
    }
    if (on && Attached) {
        Worksheet->PreviewMode = true;
        StartPreview();
    } else {
        Worksheet->PreviewMode = false;
        StopPreview();
    }
}

// One paced frame loop: a restart re-arms it instead of nesting a second one.
void TfmStudio::StartPreview() {
    if (!Attached) return;
    // Frames copy whole words from the picture, and a screen shows a fourth byte of 0 as black.
    makeOpaque(Project_.Picture);
    // Weather is switched off before Prepare and only then set from Kind, where any kind above 0
    // turns it on.
    Generator_.SetWeather(false);
    Generator_.Prepare();
    Generator_.SetSpeed(Settings().ReadSpeed());
    Generator_.SetWeather(Project_.Weather.Kind > 0);
    // With weather on and a weather frame present, the worksheet shows that frame. Otherwise it
    // shows the generator's plain Output.
    Worksheet->SetPreviewFrame(Generator_.weatherOn() && Generator_.WeatherFrame
                                   ? Generator_.WeatherFrame.get()
                                   : &Generator_.Output);
    PreviewLoop.start([this] { return PreviewPass(); });
}

bool TfmStudio::PreviewPass() {
    // Returning false ends the loop. This happens once the project is detached or StopForDialog or
    // SetAutoPreview has cleared PreviewMode.
    if (!Attached || !Worksheet->PreviewMode) return false;
    Generator_.NextFrame(TWeatherAlpha::Opaque);
    ++PreviewFrameCount;
    Worksheet->Refresh();
    return true;
}

void TfmStudio::StopPreview() {
    PreviewLoop.stop();
    // The refresh repaints the picture with its mask in place of the last frame.
    Worksheet->Refresh();
}

} // namespace lv
