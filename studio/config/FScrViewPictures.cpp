/*
 * A resizable dialog that shows every catalog row as an icon-mode list item with its title, its
 * thumbnail and a check box taken from the entry's flag. Item i always stands for row i, which
 * Ticked and PreviewSelected rely on; the list is never sorted or moved. The rows are held by
 * reference, so they must outlive the dialog. The toolbar changes the check state of the selected
 * items, and both double-click and the preview action hand the first selected row to the callback
 * in Choices.
 */
#include "studio/config/FScrViewPictures.h"

#include "platform/core/Cp1252.h"
#include "studio/config/SSConfigLogic.h"
#include "ui/BitmapImage.h"

#include <QIcon>
#include <QListWidget>
#include <QPixmap>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace lv {
namespace {

// The stored 80 x 60 thumbnail at the screen's pixel ratio, smoothed: the list would otherwise
// enlarge it pixel by pixel on a scaled screen.
QIcon thumbnailIcon(const Bitmap& thumb, qreal ratio) {
    // Rounded to whole pixels; for example, 80 x 60 at ratio 1.5 becomes 120 x 90.
    const QSize size = (QSizeF(thumb.width(), thumb.height()) * ratio).toSize();
    QPixmap pixmap = QPixmap::fromImage(
        ui::bitmapImage(thumb).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(ratio);
    return QIcon(pixmap);
}

} // namespace

TfmViewPictures::TfmViewPictures(const TCatalogRows& rows, TViewPicturesChoices choices, QWidget* parent)
    : QDialog(parent), Rows(rows), Choices(std::move(choices)) {
    setWindowTitle(kTitle);
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    resize(642, 472);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* toolbar = new QToolBar(this);
    toolbar->addAction("Enable selected pictures", this, [this] { EnableSelected(); });
    toolbar->addAction("Disable selected pictures", this, [this] { DisableSelected(); });
    toolbar->addAction("Full screen preview", this, [this] { PreviewSelected(); });
    layout->addWidget(toolbar);

    // Static movement and a fixed grid keep items in row order, and no edit triggers means titles
    // cannot be renamed; only the check box changes.
    ListView1 = new QListWidget(this);
    ListView1->setViewMode(QListView::IconMode);
    ListView1->setIconSize(QSize(80, 60));
    ListView1->setGridSize(QSize(128, 100));
    ListView1->setResizeMode(QListView::Adjust);
    ListView1->setMovement(QListView::Static);
    ListView1->setWordWrap(true);
    ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(ListView1);
    // Titles are converted from Windows-1252 first, and an empty title shows the untitled text. A
    // row with an empty thumbnail gets no icon at all.
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string title = cp1252ToUtf8(rows.Titles[i]);
        auto* item =
            new QListWidgetItem(title.empty() ? kUntitled : QString::fromStdString(title), ListView1);
        if (!rows.Thumbs[i].empty()) item->setIcon(thumbnailIcon(rows.Thumbs[i], devicePixelRatioF()));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(rows.Entries[i].enabled() ? Qt::Checked : Qt::Unchecked);
    }
    connect(ListView1, &QListWidget::itemDoubleClicked, this, [this] { PreviewSelected(); });
    // Maximised once it is open, as the desktop then knows its screen.
    QTimer::singleShot(100, this, [this] { showMaximized(); });
}

bool TfmViewPictures::Ticked(size_t row) const {
    // A row with no item gives a null item, and that row counts as not ticked.
    const QListWidgetItem* item = ListView1->item(static_cast<int>(row));
    return item && item->checkState() == Qt::Checked;
}

void TfmViewPictures::EnableSelected() {
    for (QListWidgetItem* item : ListView1->selectedItems()) item->setCheckState(Qt::Checked);
}

void TfmViewPictures::DisableSelected() {
    for (QListWidgetItem* item : ListView1->selectedItems()) item->setCheckState(Qt::Unchecked);
}

// Takes the lowest selected index rather than the order of selectedItems, so the same item is
// previewed whatever the click order. Speed, sound and fit come from Choices as they were passed
// in.
void TfmViewPictures::PreviewSelected() {
    int first = -1;
    for (int i = 0; i < ListView1->count(); ++i)
        if (ListView1->item(i)->isSelected()) {
            first = i;
            break;
        }
    if (first < 0 || !Choices.ShowProjectPreview) return;
    Choices.ShowProjectPreview(Rows.Entries[static_cast<size_t>(first)].path, Choices.SpeedPercent,
                               Choices.Sound, Choices.Proportional, Choices.Stretch);
}

} // namespace lv
