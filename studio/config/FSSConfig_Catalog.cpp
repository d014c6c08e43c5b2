/*
 * Keeps the catalog grid in step with Rows_, which holds each entry's path and flag together with
 * thumbnails, titles and descriptions. It draws the grid's cells and runs the commands on the
 * selected project. Adding and removing go through Config_ at once, while flag changes only alter
 * Rows_. The file dialogs and the add, remove and edit commands first turn auto preview off. The
 * save-as and wallpaper commands load the project into PreviewProject, the object the preview also
 * uses. Edit, save-as and wallpaper show any std::exception from loading or saving as an error
 * message.
 */
#include "engine/uGraphicUtil.h"
#include "engine/uResizer.h"
#include "platform/core/Cp1252.h"
#include "platform/core/Paths.h"
#include "platform/system/DialogService.h"
#include "studio/config/FNewProject.h"
#include "studio/config/FSSConfig.h"
#include "studio/config/FSSConfigGrid.h"
#include "studio/config/FScrViewPictures.h"
#include "studio/editor/StudioLogic.h"
#include "ui/BitmapImage.h"
#include "ui/MyButton2.h"
#include "ui/MyRxSlider.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPainter>
#include <QTableWidget>
#include <filesystem>

// The catalog grid (filling, drawing, the check cells) and the commands on its projects.

namespace lv {
namespace fs = std::filesystem;
namespace {

// The check column's item text mirrors the flag, but the drawing reads Rows_, not this text.
inline const QString kTrue = QStringLiteral("TRUE");
inline const QString kFalse = QStringLiteral("FALSE");

// TColor holds red in the low byte, green in the next and blue in the third. For example,
// 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF.
QColor fromColor(TColor c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

// This is the inverse of fromColor; alpha is dropped.
TColor toColor(const QColor& c) {
    return static_cast<TColor>(c.red()) | static_cast<TColor>(c.green()) << 8 |
           static_cast<TColor>(c.blue()) << 16;
}

} // namespace

// Rebuilds every item from Rows_. Column 1 gets an empty item, because its contents are drawn from
// Rows_ by sgCatalogListDrawCell.
void TfmSSConfig::FillGrid() {
    sgCatalogList->setRowCount(static_cast<int>(Rows_.size()));
    for (size_t k = 0; k < Rows_.size(); ++k) {
        const int row = static_cast<int>(k);
        sgCatalogList->setItem(row, 0, new QTableWidgetItem(Rows_.Entries[k].enabled() ? kTrue : kFalse));
        sgCatalogList->setItem(row, 1, new QTableWidgetItem());
    }
    sgCatalogList->viewport()->update();
}

void TfmSSConfig::ToggleCheckCell(int row) {
    // Out-of-range rows are ignored, including the -1 that rowAt gives below the last row.
    if (row < 0 || static_cast<size_t>(row) >= Rows_.size()) return;
    CatalogEntry& entry = Rows_.Entries[static_cast<size_t>(row)];
    // The flag is stored as the character '0' or '1', flipped according to enabled().
    entry.flag = entry.enabled() ? '0' : '1';
    sgCatalogList->item(row, 0)->setText(entry.enabled() ? kTrue : kFalse);
    // Flags reach the config only on OK or Apply, so Apply is enabled to offer that.
    btnApply->setEnabled(true);
}

void TfmSSConfig::EnableAll() {
    // Rows_ changes first, then the whole grid is rebuilt. Apply is not touched here.
    Rows_.EnableAll();
    FillGrid();
}

void TfmSSConfig::DisableAll() {
    Rows_.DisableAll();
    FillGrid();
}

void TfmSSConfig::InvertSelection() {
    Rows_.InvertSelection();
    FillGrid();
}

void TfmSSConfig::sgCatalogListDrawCell(QPainter& painter, int column, int row, const QRect& cell,
                                        bool selected) const {
    // The palette colours are converted to TColor so that Shade can mix them.
    const TColor face = toColor(palette().color(QPalette::Button));
    const TColor shadow = toColor(palette().color(QPalette::Dark));
    // Odd rows use 60 and even rows 50, which gives the alternating stripes.
    QColor background = fromColor(Shade(face, clWhite, row % 2 ? 60 : 50));
    QColor text(48, 48, 48);
    if (selected) {
        background = fromColor(Shade(shadow, face, 10));
        text = Qt::black;
    }
    painter.fillRect(cell, background);
    if (selected) {
        // A selected row gets 2-pixel shadow bars along the top and bottom of each cell. The
        // bottom bar starts at bottom - 1, so it covers the last two pixel rows.
        painter.fillRect(QRect(cell.left(), cell.top(), cell.width(), 2), fromColor(shadow));
        painter.fillRect(QRect(cell.left(), cell.bottom() - 1, cell.width(), 2), fromColor(shadow));
    }
    // The background is painted before this check, so rows the grid holds beyond Rows_ still get
    // it.
    if (row < 0 || static_cast<size_t>(row) >= Rows_.size()) return;
    const size_t k = static_cast<size_t>(row);
    if (column == ssconfig::kProjectColumn) {
        // Thumbs, Titles and Descriptions are read with the same index as Entries, so each must
        // hold at least size() entries.
        const Bitmap& thumb = Rows_.Thumbs[k];
        if (!thumb.empty()) {
            // Smoothed, so that a scaled screen does not show the 80 x 60 picture as blocks.
            painter.save();
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            // The thumbnail is centred vertically. A 60-pixel-high thumbnail in a 70-pixel row is
            // drawn at top + 5.
            painter.drawImage(QPoint(cell.left() + 12, cell.top() + (cell.height() - thumb.height()) / 2),
                              ui::bitmapImage(thumb));
            painter.restore();
        }
        QFont bold = font();
        bold.setBold(true);
        painter.setPen(text);
        painter.setFont(bold);
        // The title's baseline sits 6 pixels plus the font ascent below the cell top. The stored
        // Windows-1252 text is converted to UTF-8 for Qt.
        painter.drawText(QPoint(cell.left() + 100, cell.top() + 6 + painter.fontMetrics().ascent()),
                         QString::fromStdString(cp1252ToUtf8(Rows_.Titles[k])));
        painter.setFont(font());
        // The description wraps inside the box from (left + 100, top + 22) to (right, bottom -
        // 10).
        painter.drawText(
            QRect(QPoint(cell.left() + 100, cell.top() + 22), QPoint(cell.right(), cell.bottom() - 10)),
            Qt::TextWordWrap, QString::fromStdString(cp1252ToUtf8(Rows_.Descriptions[k])));
        painter.setFont(bold);
        painter.setPen(selected ? palette().color(QPalette::HighlightedText) : fromColor(shadow));
        // The row number counts from 1 and is drawn right-aligned, ending at x + 300, in the
        // bottom 15 pixels of the cell.
        painter.drawText(
            QRect(QPoint(cell.left(), cell.bottom() - 15), QPoint(cell.left() + 300, cell.bottom())),
            Qt::AlignRight | Qt::AlignVCenter, QString::number(row + 1));
        return;
    }
    // The check box: an 11 x 11 frame, and for TRUE a tick of two 2-pixel strokes.
    const int x = cell.left() + 7, y = cell.top() + 30;
    painter.setPen(text);
    painter.setBrush(background);
    painter.drawRect(x, y, 10, 10);
    if (Rows_.Entries[k].enabled()) {
        painter.setPen(QPen(text, 2));
        painter.drawLine(x + 1, y + 4, x + 5, y + 8);
        painter.drawLine(x + 3, y + 8, x + 9, y + 2);
    }
    // The painter is shared across cells, so the fill brush is cleared before returning.
    painter.setBrush(Qt::NoBrush);
}

void TfmSSConfig::AddClick() {
    SetAutoPreview(false);
    const QStringList files =
        QFileDialog::getOpenFileNames(this, "Add", QString(), "Lumivale Files (*.lvp *.lvi);;All Files (*)");
    std::vector<std::string> chosen;
    for (const QString& file : files) chosen.push_back(file.toStdString());
    AddFiles(chosen);
}

// Each file is tried in turn. An already-listed file shows an information message, a failure shows
// an error, and neither stops the rest.
void TfmSSConfig::AddFiles(const std::vector<std::string>& files) {
    SetAutoPreview(false);
    for (const std::string& file : files) {
        const TAddResult result = AddToCatalogRows(Config_, Rows_, file);
        if (result.Outcome == TAddOutcome::AlreadyListed)
            Context.Dialogs->show(MessageKind::Information, result.Message);
        else if (result.Outcome == TAddOutcome::Failed)
            Context.Dialogs->show(MessageKind::Error, result.Message);
    }
    // The selection is read before FillGrid and restored after it. With nothing selected, the
    // first row is chosen, so adding two files to an empty catalog selects row 0.
    const auto selected = SelectedRow();
    FillGrid();
    if (selected)
        SelectRow(*selected);
    else if (!Rows_.empty())
        SelectRow(0);
}

void TfmSSConfig::RemoveSelected() {
    SetAutoPreview(false);
    const auto row = SelectedRow();
    if (!row) return;
    // The entry is removed from Config_ before it leaves Rows_, because its path is read from
    // Rows_.
    Config_.RemoveFromCatalog(Rows_.Entries[*row].path);
    Rows_.Remove(*row);
    FillGrid();
    if (!Rows_.empty())
        SelectRow(std::min(*row, Rows_.size() - 1));
    else
        txtPath->clear();
}

void TfmSSConfig::EditSelected() {
    SetAutoPreview(false);
    const auto row = SelectedRow();
    if (!row) return;
    try {
        TProject project;
        project.LoadFromFile(Rows_.Entries[*row].path);
        // The program folder, the config path as the studio folder, and the Windows directory as
        // the settings folder.
        TNewProjectContext context{programFolder(), fs::path(Config_.ReadPath()), windowsDirectory(),
                                   Context.Dialogs};
        // The dialog's result is not checked, and the project is saved with Config_ either way.
        RunCatalogPropertiesDialog(project, context, this);
        project.Save(Config_);
        // Only the title and description are copied back into Rows_ before the repaint.
        Rows_.Titles[*row] = project.Title;
        Rows_.Descriptions[*row] = project.Description;
        sgCatalogList->viewport()->update();
    } catch (const std::exception& error) {
        Context.Dialogs->show(MessageKind::Error, error.what());
    }
}

void TfmSSConfig::SaveAsClick() {
    SetAutoPreview(false);
    if (!SelectedRow()) return;
    const QString name = QFileDialog::getSaveFileName(
        this, "Save As", QString(), "Screen Saver Files (*.scr);;Lumivale Files (*.lvp);;All Files (*)");
    // An empty name means the file dialog was cancelled.
    if (!name.isEmpty()) SaveSelectedAs(name.toStdString());
}

void TfmSSConfig::SaveSelectedAs(const std::string& fileName) {
    const auto row = SelectedRow();
    if (!row) return;
    try {
        // The chosen project replaces whatever PreviewProject held.
        PreviewProject.LoadFromFile(Rows_.Entries[*row].path);
        const TSaveAsKind kind = SaveAsKindOf(fileName);
        // The target's name decides the kind. A project file is written directly, a screen saver
        // first asks before overwriting, and any other kind writes nothing.
        if (kind == TSaveAsKind::Project) {
            PreviewProject.SaveToFile(fileName);
        } else if (kind == TSaveAsKind::ScreenSaver) {
            if (fs::exists(fileName) &&
                !Context.Dialogs->askYesNo(MessageKind::Confirmation,
                                           "File " + fileName +
                                               " already exists.\r\nDo you want to overwrite ?"))
                return;
            PreviewProject.ExportScreenSaver(fileName, *Context.Dialogs, Config_.ReadPath());
        }
    } catch (const std::exception& error) {
        Context.Dialogs->show(MessageKind::Error, error.what());
    }
}

void TfmSSConfig::WallpaperSelected(bool proportional) {
    const auto row = SelectedRow();
    if (!row) return;
    try {
        PreviewProject.LoadFromFile(Rows_.Entries[*row].path);
        // The picture is fitted to the screen size given in the context, then written as
        // LVWallpaper.bmp in the config path and set as the wallpaper.
        FitProject(proportional, PreviewProject, Context.ScreenWidth, Context.ScreenHeight);
        SetWallpaper(PreviewProject.Picture, fs::path(Config_.ReadPath()) / "LVWallpaper.bmp");
    } catch (const std::exception& error) {
        Context.Dialogs->show(MessageKind::Error, error.what());
    }
}

void TfmSSConfig::ThumbnailsClick() {
    // Whether auto preview was on is recorded before the animation stops, so it can be restarted
    // afterwards.
    const bool animating = cbAutoPreview->isChecked();
    StopAnimation();
    TfmViewPictures viewer(Rows_,
                           {speedTableAt(tbSpeed->Value()), cbSound->isChecked(), cbStretch->isChecked(),
                            cbProportional->isChecked(), Context.ShowProjectPreview},
                           this);
    viewer.exec();
    // Every flag is replaced by the viewer's ticks, whatever the viewer returned, and Apply is
    // then enabled.
    for (size_t i = 0; i < Rows_.size(); ++i) Rows_.Entries[i].flag = viewer.Ticked(i) ? '1' : '0';
    FillGrid();
    btnApply->setEnabled(true);
    // The animation restarts only if it was on before and a row is selected.
    if (const auto row = SelectedRow(); animating && row) StartAnimation(*row);
}

} // namespace lv
