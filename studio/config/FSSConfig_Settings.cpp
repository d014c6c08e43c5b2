/*
 * Moves the player settings between the settings file and the dialog's controls. LoadSettings
 * fills the catalog grid and the controls with the Loading flag raised, so the change handlers
 * (SettingChanged, RowSelected) do not enable Apply while the values are being set. Choices reads
 * the controls back into a TPlayerChoices that StoreSettings writes on Apply or OK. Selecting a
 * row updates the path box and the preview, and a catalog refresh message reloads the rows while
 * keeping the selected position.
 */
#include "platform/system/DialogService.h"
#include "studio/config/FSSConfig.h"
#include "ui/MyButton2.h"
#include "ui/MyRxSlider.h"
#include "ui/UpDown.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

// The settings in the controls: loading and storing them, enabling, the selected row, OK, Apply and
// the catalog refresh message.

namespace lv {
namespace {

// Between project headers the window repaints and answers the desktop, but takes no input yet.
void letEventsRun() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

// The catalog is loaded first, so that SelectRow at the end has rows to choose from. If any step
// throws, the controls after it are left as they were. Enabling is still recomputed and Loading
// cleared either way. Apply ends disabled because setting the controls here counts as no change.
void TfmSSConfig::LoadSettings() {
    Loading = true;
    try {
        TimeCatalogLoad([this] {
            Rows_.Load(Config_, letEventsRun);
            FillGrid();
        });
        const TPlayerChoices c = LoadChoices(Config_);
        tbSpeed->SetValue(c.SpeedPosition);
        cbStretch->setChecked(c.Stretch);
        cbProportional->setChecked(c.Proportional);
        rbChange->setChecked(c.Random);
        rbSelect->setChecked(!c.Random);
        cbTransition->setChecked(c.Transition);
        txtDuration->setText(QString::fromStdString(c.DurationText));
        cbZoom->setChecked(c.Zoom);
        cbLivingZoom->setChecked(c.LivingZoom);
        // This is the only place the flag is set, so the Living Zoom notice can appear only after
        // a load has got this far.
        LivingZoomNotice = true;
        tbZoomDuration->SetValue(c.ZoomDuration);
        // The label follows the slider's value, not the stored number directly.
        lblZoomDuration->setText(QString::fromUtf8(ZoomDurationName(tbZoomDuration->Value()).data()));
        cbSound->setChecked(c.Sound);
        cbAutoWallpaper->setChecked(c.AutoWallpaper);
        // Only the path part of the run line is used. It is matched without regard to letter case,
        // and a run that is missing or not listed selects row 0.
        const std::string run = parseCatalogLine(Config_.ReadRun()).path;
        SelectRow(Rows_.IndexOf(run).value_or(0));
    } catch (const std::exception&) {
        // The controls keep what they show.
    }
    ApplyEnabling();
    Loading = false;
    btnApply->setEnabled(false);
}

TPlayerChoices TfmSSConfig::Choices() const {
    TPlayerChoices c;
    c.Stretch = cbStretch->isChecked();
    c.Proportional = cbProportional->isChecked();
    c.Random = rbChange->isChecked();
    c.DurationText = txtDuration->text().toStdString();
    c.SpeedPosition = tbSpeed->Value();
    c.Sound = cbSound->isChecked();
    c.Zoom = cbZoom->isChecked();
    c.ZoomDuration = tbZoomDuration->Value();
    c.LivingZoom = cbLivingZoom->isChecked();
    c.Transition = cbTransition->isChecked();
    c.AutoWallpaper = cbAutoWallpaper->isChecked();
    return c;
}

// When the grid has no current row, currentRow gives -1. That value, or any row past the loaded
// rows, yields nothing.
std::optional<size_t> TfmSSConfig::SelectedRow() const {
    const int row = sgCatalogList->currentRow();
    if (row < 0 || static_cast<size_t>(row) >= Rows_.size()) return std::nullopt;
    return static_cast<size_t>(row);
}

// The row is clamped to the last row: asking for row 7 of 5 rows selects row 4. With no rows, only
// the path box is cleared. RowSelected is called directly so the path box and preview follow the
// new row.
void TfmSSConfig::SelectRow(size_t row) {
    if (Rows_.empty()) {
        txtPath->clear();
        return;
    }
    row = std::min(row, Rows_.size() - 1);
    sgCatalogList->setCurrentCell(static_cast<int>(row), 1);
    RowSelected();
}

// The preview follows the auto-preview box: it animates when the box is checked and shows the
// still otherwise. Apply stays disabled while Loading is set.
void TfmSSConfig::RowSelected() {
    const auto row = SelectedRow();
    if (!row) return;
    txtPath->setText(QString::fromStdString(Rows_.Entries[*row].path));
    if (cbAutoPreview->isChecked())
        StartAnimation(*row);
    else
        ShowStill(*row);
    if (!Loading) btnApply->setEnabled(true);
}

// The duration and transition controls need random change. Zoom also needs transition, living zoom
// and its duration also need zoom, and proportional needs stretch.
void TfmSSConfig::ApplyEnabling() {
    const TConfigEnabling e = ConfigEnabling(rbChange->isChecked(), cbTransition->isChecked(),
                                             cbZoom->isChecked(), cbStretch->isChecked());
    for (QWidget* w : std::initializer_list<QWidget*>{lblSec, txtDuration, UpDown1})
        w->setEnabled(e.Duration);
    cbTransition->setEnabled(e.Transition);
    cbZoom->setEnabled(e.Zoom);
    cbLivingZoom->setEnabled(e.LivingZoomAndDuration);
    tbZoomDuration->setEnabled(e.LivingZoomAndDuration);
    cbProportional->setEnabled(e.Proportional);
}

void TfmSSConfig::SettingChanged() {
    if (Loading) return;
    ApplyEnabling();
    btnApply->setEnabled(true);
}

// Shown only when the box ends up checked, and only after LivingZoomNotice has been set by a load.
void TfmSSConfig::LivingZoomClicked() {
    if (LivingZoomNotice && cbLivingZoom->isChecked())
        Context.Dialogs->show(MessageKind::Information,
                              "Living Zoom will keep water animation running while zooming.\r\nDisable this "
                              "feature if you feel the animation runs too slow.");
}

void TfmSSConfig::ResetSpeed() {
    // Position 10, the same as the default SpeedPosition in TPlayerChoices.
    tbSpeed->SetValue(10);
}

// Messages with any other parameter are ignored. The preview is switched off before the rows
// change under it. The selection is restored by position, not by path, so after the reload the
// same row number may hold a different project.
void TfmSSConfig::CatalogRefresh(int32_t lParam) {
    if (lParam != kCatalogRefreshParam) return;
    SetAutoPreview(false);
    const auto selected = SelectedRow();
    TimeCatalogLoad([this] {
        Rows_.Load(Config_, letEventsRun);
        FillGrid();
    });
    // A remembered row past the end of the reloaded list selects the last row.
    if (!Rows_.empty()) SelectRow(std::min(selected.value_or(0), Rows_.size() - 1));
}

// When storing fails, the error is shown and Apply stays enabled, so the user can correct the
// value and try again.
bool TfmSSConfig::ApplyClick() {
    if (const auto error = StoreSettings(Config_, Choices(), Rows_, SelectedRow())) {
        Context.Dialogs->show(MessageKind::Error, *error);
        return false;
    }
    btnApply->setEnabled(false);
    return true;
}

bool TfmSSConfig::OkClick() {
    // The auto-preview box stays unchecked even when storing fails and the dialog stays open.
    SetAutoPreview(false);
    if (!ApplyClick()) return false;
    accept();
    return true;
}

} // namespace lv
