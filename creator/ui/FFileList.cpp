/*
 * Runs the Images page: a list of picture and project files kept in Rows. The list shows either as
 * a five-column grid painted by a custom delegate or as a thumbnail strip laid over that grid.
 * Rows is the only store of entries: the grid holds just a row count, and the delegate reads Rows
 * by reference. Edits end with SyncGrid and StoreIntoProject, so the grid and Project.FileList
 * follow Rows. Files the user adds get thumbnails at once, while a list loaded from the project is
 * thumbnailed later in time slices. A zero-interval timer drives those slices, and NextPending
 * tracks the next row to process.
 */
#include "creator/ui/FFileList.h"

#include "creator/BuildChecks.h"
#include "creator/ui/CreatorLogic.h"
#include "creator/ui/CreatorServices.h"
#include "creator/ui/Thumbnails.h"
#include "formats/uCreatorProject.h"
#include "platform/core/Cp1252.h"
#include "platform/core/Errors.h"
#include "ui/skin/uLVThumbnail2.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <strings.h>

namespace lv {
namespace fs = std::filesystem;
namespace {

// Also the grid's fixed row height. The delegate places the title and the path inside this height.
constexpr int kRowHeight = 36;
// Widths of the five columns. Column 1 is hidden, column 2 holds the small thumbnail, and column 3
// holds the title and path. The last column also stretches to fill.
constexpr int kColumnWidths[] = {7, 20, 40, 322, 370};
// Row 0 and every even index use kOddRow; odd indexes use kEvenRow.
const QColor kOddRow(232, 246, 255), kEvenRow(236, 234, 255), kSelectedRow(129, 138, 154);

// Paths are read as UTF-8 bytes, unlike titles, which are converted from CP1252.
QString shown(const std::string& bytes) {
    return QString::fromStdString(bytes);
}

// Draws every cell itself: row colours, the small thumbnail, the title above the path.
class FileListDelegate : public QStyledItemDelegate {
  public:
    // Keeps a reference to the page's Rows. The delegate is parented to sgFiles, a child of the
    // page, so the rows outlive it.
    FileListDelegate(const std::vector<TfmFileList::TRow>& rows, QObject* parent)
        : QStyledItemDelegate(parent), rows_(rows) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const int row = index.row();
        // The selection colour is used only while rows exist.
        const bool selected = (option.state & QStyle::State_Selected) && !rows_.empty();
        painter->fillRect(option.rect, selected ? kSelectedRow : (row % 2 == 0 ? kOddRow : kEvenRow));
        // A grid row with no entry, before SyncGrid catches up, gets only its background. Columns
        // 0, 1 and 4 also get only the background.
        if (row >= static_cast<int>(rows_.size())) return;
        const TfmFileList::TRow& entry = rows_[static_cast<size_t>(row)];
        painter->setPen(selected ? option.palette.color(QPalette::HighlightedText) : QColor(Qt::black));
        if (index.column() == 2 && !entry.Small.isNull()) {
            painter->drawImage(option.rect.topLeft() + QPoint(2, 5), entry.Small);
        } else if (index.column() == 3) {
            QFont bold = option.font;
            bold.setBold(true);
            const QRect inner = option.rect.adjusted(4, 2, -2, 0);
            painter->setFont(bold);
            // In a 36-pixel row, inner is 34 pixels tall. The bold title gets the top 16 of those,
            // and the path rect starts 16 pixels down and is elided in the middle to fit the
            // width.
            painter->drawText(inner.adjusted(0, 0, 0, -18), Qt::AlignLeft | Qt::AlignTop,
                              QString::fromStdString(cp1252ToUtf8(entry.Title)));
            painter->setFont(option.font);
            const QString path =
                painter->fontMetrics().elidedText(shown(entry.Path), Qt::ElideMiddle, inner.width());
            painter->drawText(inner.adjusted(0, 16, 0, 0), Qt::AlignLeft | Qt::AlignTop, path);
        }
    }

  private:
    const std::vector<TfmFileList::TRow>& rows_;
};

// Throws lv::Error (the reader's message) when the file cannot be read; the row is then unchanged.
void makeThumbnails(TfmFileList::TRow& row) {
    TEntryThumbnails thumbs = makeEntryThumbnails(row.Path);
    row.Small = std::move(thumbs.Small);
    row.Large = std::move(thumbs.Large);
    row.Title = std::move(thumbs.Title);
}

QPushButton* button(const char* name, const QString& text, const QString& hint, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setToolTip(hint);
    return b;
}

} // namespace

TfmFileList::TfmFileList(TLVCProject& project, const TCreatorContext& context, QWidget* parent)
    : TCreatorPageWindow(project, context, parent), sgFiles(new QTableWidget(this)),
      lblTotalImages(new QLabel(this)), ImgThumb(new QLabel(this)),
      MyButton21(button("MyButton21", tr("Add Image"), tr("Add Image"), this)),
      SpeedButton2(button("SpeedButton2", tr("Remove Image"), tr("Remove Image"), this)),
      Button1(button("Button1", tr("Clear Images"), tr("Clear Images"), this)),
      btnListView(button("btnListView", tr("List View"), tr("List View"), this)),
      btnThumbView(button("btnThumbView", tr("Thumbnails View"), tr("Thumbnails View"), this)),
      pnlThumb(new QWidget(this)), lblTitle(new QLabel(pnlThumb)), lblPath(new QLabel(pnlThumb)) {
    setObjectName(QStringLiteral("TfmFileList"));
    setWindowTitle(tr("Pictures List"));
    stylePage(*this);

    sgFiles->setObjectName(QStringLiteral("sgFiles"));
    sgFiles->setColumnCount(5);
    sgFiles->setHorizontalHeaderLabels({QString(), QString(), QString(), tr("Title"), tr("Path")});
    for (int c = 0; c < 5; ++c) sgFiles->setColumnWidth(c, kColumnWidths[c]);
    sgFiles->setColumnHidden(1, true); // the flag is kept, not drawn
    sgFiles->verticalHeader()->hide();
    // Fixed row heights keep the delegate's layout valid.
    sgFiles->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    sgFiles->verticalHeader()->setDefaultSectionSize(kRowHeight);
    sgFiles->horizontalHeader()->setStretchLastSection(true);
    sgFiles->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgFiles->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Contiguous selection lets RemoveSelected take one range of rows.
    sgFiles->setSelectionMode(QAbstractItemView::ContiguousSelection);
    sgFiles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgFiles->setShowGrid(false);
    sgFiles->setItemDelegate(new FileListDelegate(Rows, sgFiles));
    sgFiles->setStyleSheet(QStringLiteral("QHeaderView::section { background: rgb(154,168,191); border: 0; "
                                          "padding: 3px; font-weight: bold; }"));
    // This page filters the grid's events, so the Delete key reaches eventFilter.
    sgFiles->installEventFilter(this);
    // currentCellChanged passes the new row first, and the lambda uses only that.
    connect(sgFiles, &QTableWidget::currentCellChanged, this, [this](int row) { ShowThumb(row); });

    lblTotalImages->setObjectName(QStringLiteral("lblTotalImages"));
    ImgThumb->setObjectName(QStringLiteral("ImgThumb"));
    ImgThumb->setFixedSize(kLargeThumbWidth, kLargeThumbHeight);
    ImgThumb->setToolTip(tr("Preview Image"));
    ImgThumb->setCursor(Qt::PointingHandCursor);
    // The large thumbnail is stretched to the label's fixed size.
    ImgThumb->setScaledContents(true);
    ImgThumb->setStyleSheet(QStringLiteral(
        "QLabel#ImgThumb { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #dfe8f6, stop:1 #9aa8bf); "
        "border: 1px solid #7b879c; }"));
    // Releasing the mouse on the preview image runs a single-file preview through eventFilter.
    ImgThumb->installEventFilter(this);

    pnlThumb->setObjectName(QStringLiteral("pnlThumb"));
    Thumbnails = new ui::TLVThumbnail2(pnlThumb);
    Thumbnails->setObjectName(QStringLiteral("Thumbnails"));
    Thumbnails->setShowTitle(false);
    Thumbnails->setShowCheckBox(false);
    Thumbnails->setColor(kOddRow);
    Thumbnails->setFrameShape(QFrame::NoFrame);
    // A click in the strip selects the matching row. ShowThumb calls back into the strip only when
    // the index differs, so the two do not loop.
    connect(Thumbnails, &ui::TLVThumbnail2::selectItem, this, [this](int index) { SelectRow(index); });
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);
    lblPath->setObjectName(QStringLiteral("lblPath"));
    auto* thumbLayout = new QVBoxLayout(pnlThumb);
    thumbLayout->setContentsMargins(0, 0, 0, 0);
    thumbLayout->addWidget(Thumbnails, 1);
    auto* labels = new QWidget(pnlThumb);
    labels->setFixedHeight(41);
    auto* labelLayout = new QVBoxLayout(labels);
    labelLayout->setContentsMargins(6, 2, 6, 2);
    labelLayout->addWidget(lblTitle);
    labelLayout->addWidget(lblPath);
    thumbLayout->addWidget(labels);
    // The page starts in list view, with the strip hidden.
    pnlThumb->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    auto* top = new QHBoxLayout;
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {MyButton21, SpeedButton2, Button1}) buttons->addWidget(b);
    top->addLayout(buttons);
    top->addStretch(1);
    auto* views = new QVBoxLayout;
    views->addWidget(btnListView);
    views->addWidget(btnThumbView);
    views->addWidget(lblTotalImages);
    top->addLayout(views);
    top->addWidget(ImgThumb);
    layout->addLayout(top);
    auto* stack = new QWidget(this);
    auto* stackLayout = new QGridLayout(stack);
    stackLayout->setContentsMargins(0, 0, 0, 0);
    stackLayout->addWidget(sgFiles, 0, 0);
    stackLayout->addWidget(pnlThumb, 0, 0); // laid exactly over the grid
    layout->addWidget(stack, 1);
    // Both buttons are checkable, and ViewList and ViewThumbnail set both states explicitly, so
    // exactly one stays checked.
    btnListView->setCheckable(true);
    btnThumbView->setCheckable(true);
    btnListView->setChecked(true);

    connect(MyButton21, &QPushButton::clicked, this, [this] { AddPicture(); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { RemoveSelected(); });
    connect(Button1, &QPushButton::clicked, this, [this] { ClearImages(); });
    connect(btnListView, &QPushButton::clicked, this, [this] { ViewList(); });
    connect(btnThumbView, &QPushButton::clicked, this, [this] { ViewThumbnail(); });
    // With a zero interval, the timeout fires each time the event loop is free.
    PendingTimer.setInterval(0);
    connect(&PendingTimer, &QTimer::timeout, this, [this] { MakePendingThumbnails(); });
    UpdateTotal();
}

TfmFileList::~TfmFileList() = default;

// Returns false, with no message, for a path whose kind is Other. A read failure on a water
// project is shown and returns false. For any other kind it is rethrown to the caller. The grid
// and the project are not updated here; callers do that.
bool TfmFileList::AddFile(const std::string& path, const std::string& flag, bool thumbnailNow) {
    const TEntryKind kind = entryKind(path);
    if (kind == TEntryKind::Other) return false;
    TRow row{
        .Flag = flag, .Title = {}, .Path = path, .Small = {}, .Large = {}, .ThumbPending = !thumbnailNow};
    // When thumbnailNow is false, the row is only marked ThumbPending for the timer.
    if (thumbnailNow) {
        try {
            makeThumbnails(row);
        } catch (const Error& error) {
            if (kind != TEntryKind::WaterProject) throw;
            Context.Dialogs->show(MessageKind::Error,
                                  std::string("Error while adding file.\r\n") + error.what());
            return false;
        }
    }
    Rows.push_back(std::move(row));
    return true;
}

// Appends to Rows without clearing them first. Files that no longer exist are skipped, so the next
// store drops them from the project. An entry without a flag gets kFlagFalse.
void TfmFileList::LoadFromProject() {
    const auto& files = Project.FileList.Files;
    const auto& flags = Project.FileList.Flags;
    for (size_t i = 0; i < files.size(); ++i)
        if (fileExists(files[i]))
            AddFile(files[i], i < flags.size() ? flags[i] : std::string(kFlagFalse), false);
    SyncGrid();
    UpdateTotal();
    // Thumbnails are made later by the timer, so loading a long list returns at once.
    if (ThumbnailsPending()) PendingTimer.start();
}

// Thumbnails of a loaded list, made between events in slices of about 30 ms so the window stays
// usable; a file that cannot be read keeps a blank thumbnail (its row stays, as it was listed).
void TfmFileList::MakePendingThumbnails() {
    QElapsedTimer slice;
    slice.start();
    // The current row is captured so its large preview refreshes if its thumbnail is made in this
    // slice.
    const int current = CurrentRow();
    bool currentDone = false;
    // Time is checked before each row, so one slow file can run the slice past 30 ms.
    while (NextPending < Rows.size() && slice.elapsed() < 30) {
        TRow& row = Rows[NextPending];
        if (row.ThumbPending) {
            try {
                makeThumbnails(row);
            } catch (const std::exception&) {
            }
            // The pending mark is cleared even after a failure, so a bad file is never retried.
            row.ThumbPending = false;
            currentDone = currentDone || static_cast<int>(NextPending) == current;
        }
        // NextPending only grows here. RemoveRows can lower it and Empty resets it to 0.
        ++NextPending;
    }
    // Repaints the grid so the new small thumbnails appear.
    sgFiles->viewport()->update();
    if (currentDone) ShowThumb(current);
    if (!ThumbnailsPending()) PendingTimer.stop();
}

// Makes all remaining thumbnails at once, blocking until none are pending.
void TfmFileList::FinishThumbnails() {
    while (ThumbnailsPending()) MakePendingThumbnails();
}

// Replaces Project.FileList as a whole, with paths and flags in row order.
void TfmFileList::StoreIntoProject() {
    TLVCFileList list;
    for (const TRow& row : Rows) list.Add(row.Path, row.Flag);
    Project.FileList = std::move(list);
}

// Also stores the empty list into the project.
void TfmFileList::Empty() {
    Rows.clear();
    NextPending = 0;
    PendingTimer.stop();
    SyncGrid();
    StoreIntoProject();
}

void TfmFileList::AddPicture() {
    // Without an OpenFiles chooser, nothing happens.
    if (!Context.Choosers.OpenFiles) return;
    const std::vector<std::string> paths = Context.Choosers.OpenFiles(
        "Add Image",
        "All Files (*.jpg *.lvp *.gif *.bmp);;Picture Files (*.jpg *.gif *.bmp);;Lumivale Files (*.lvp)");
    // AddFiles rethrows a read failure of a plain picture, and the message is shown here.
    try {
        AddFiles(paths);
    } catch (const std::exception& error) {
        Context.Dialogs->show(MessageKind::Error, error.what());
    }
}

void TfmFileList::AddFiles(const std::vector<std::string>& paths) {
    // strcasecmp compares whole paths, ignoring ASCII case. Rows grows while the loop runs, so a
    // path given twice is reported the second time.
    const auto listed = [this](const std::string& path) {
        for (const TRow& row : Rows)
            if (::strcasecmp(row.Path.c_str(), path.c_str()) == 0) return true;
        return false;
    };
    // Rows added before a picture that fails stay; the grid shows them either way.
    struct Sync {
        TfmFileList* page;
        // The destructor runs on a normal exit and when AddFile throws, so rows already added
        // reach the grid either way.
        ~Sync() { page->SyncGrid(); }
    } sync{this};
    for (const std::string& path : paths) {
        if (listed(path)) {
            Context.Dialogs->show(MessageKind::Error, "File '" + path + "' already exist in the list.");
            continue;
        }
        AddFile(path, std::string(kFlagFalse), true);
    }
    // Selects row 0 when nothing was current, otherwise reselects the current row. These steps run
    // only when no file threw.
    SelectRow(CurrentRow() < 0 && !Rows.empty() ? 0 : CurrentRow());
    StoreIntoProject();
    UpdateTotal();
    // RefreshStrip reads Project.FileList, so it runs after the store, and only while the strip is
    // shown.
    if (btnThumbView->isChecked()) RefreshStrip();
}

void TfmFileList::RemoveRows(int first, int last) {
    if (Rows.empty()) return;
    // Both ends are clamped into range. With 5 rows, first -2 and last 9 become 0 and 4, and last
    // is never below first.
    first = std::clamp(first, 0, Count() - 1);
    last = std::clamp(last, first, Count() - 1);
    Rows.erase(Rows.begin() + first, Rows.begin() + last + 1);
    // Later rows have shifted down, so the timer resumes from first. Rows already done are skipped
    // by their ThumbPending flag.
    NextPending = std::min(NextPending, static_cast<size_t>(first));
    SyncGrid();
    StoreIntoProject();
    if (Rows.empty()) ImgThumb->clear();
    // Selects the row that took the first removed row's place, or the new last row. SelectRow
    // ignores the call when the list is empty.
    SelectRow(std::min(first, Count() - 1));
    UpdateTotal();
    if (btnThumbView->isChecked()) RefreshStrip();
}

void TfmFileList::RemoveSelected() {
    const QList<QTableWidgetSelectionRange> ranges = sgFiles->selectedRanges();
    if (ranges.isEmpty()) {
        // With no selection but a current row, that row alone is removed.
        if (CurrentRow() >= 0) RemoveRows(CurrentRow(), CurrentRow());
        return;
    }
    // Only the first selected range is removed.
    RemoveRows(ranges.front().topRow(), ranges.front().bottomRow());
}

void TfmFileList::ClearImages() {
    Empty();
    ImgThumb->clear();
    lblTitle->clear();
    lblPath->clear();
    UpdateTotal();
    // The strip is refreshed even while hidden, so it is empty when shown next.
    RefreshStrip();
}

int TfmFileList::CurrentRow() const {
    const int row = sgFiles->currentRow();
    // Returns -1 when the grid's current row has no matching entry in Rows.
    return row >= 0 && row < Count() ? row : -1;
}

void TfmFileList::SelectRow(int row) {
    if (Rows.empty() || row < 0) return;
    // Out-of-range rows are clamped to the last row; a negative row or an empty list is ignored.
    row = std::min(row, Count() - 1);
    // Column 3 is used because it is visible. Changing the current cell also fires
    // currentCellChanged, which calls ShowThumb.
    sgFiles->setCurrentCell(row, 3);
    sgFiles->selectRow(row);
    ShowThumb(row);
}

void TfmFileList::ShowThumb(int row) {
    if (row < 0 || row >= Count()) return;
    const TRow& entry = Rows[static_cast<size_t>(row)];
    ImgThumb->setPixmap(QPixmap::fromImage(entry.Large));
    lblTitle->setText(QString::fromStdString(cp1252ToUtf8(entry.Title)));
    lblPath->setText(shown(entry.Path));
    // The strip is told only while it is shown and only when its index differs, which prevents
    // feedback through its selectItem signal.
    if (btnThumbView->isChecked() && Thumbnails->selectedIndex() != row) Thumbnails->SelectItem(row);
}

void TfmFileList::PreviewSelected() {
    const int row = CurrentRow();
    // Does nothing with no current row or no RunSingleFile service.
    if (row < 0 || !Context.Services.RunSingleFile) return;
    Context.Services.RunSingleFile(Project, Rows[static_cast<size_t>(row)].Path);
}

void TfmFileList::ViewList() {
    // Stores first, so the project matches the rows before the strip is hidden.
    StoreIntoProject();
    pnlThumb->hide();
    btnListView->setChecked(true);
    btnThumbView->setChecked(false);
    sgFiles->setFocus();
}

void TfmFileList::ViewThumbnail() {
    StoreIntoProject();
    // RefreshStrip reads the project, so the store comes first. raise puts the panel above the
    // grid in their shared layout cell.
    RefreshStrip();
    pnlThumb->show();
    pnlThumb->raise();
    btnThumbView->setChecked(true);
    btnListView->setChecked(false);
    Thumbnails->setFocus();
}

void TfmFileList::RefreshStrip() {
    // The strip is built from the project's file paths, not from the rows' thumbnails.
    std::vector<fs::path> files(Project.FileList.Files.begin(), Project.FileList.Files.end());
    try {
        Thumbnails->SetFiles(files);
    } catch (const std::exception& error) {
        Context.Dialogs->show(MessageKind::Error, error.what());
    }
    if (CurrentRow() >= 0) Thumbnails->SelectItem(CurrentRow());
}

void TfmFileList::SyncGrid() {
    // The grid cells have no items: the row count is all it keeps, and the delegate paints each
    // cell from Rows.
    sgFiles->setRowCount(Count());
    sgFiles->viewport()->update();
}

void TfmFileList::UpdateTotal() {
    lblTotalImages->setText(QStringLiteral("Images : %1").arg(Count()));
}

bool TfmFileList::eventFilter(QObject* watched, QEvent* event) {
    // Both handled events are consumed. Any other event goes to the base page.
    if (watched == ImgThumb && event->type() == QEvent::MouseButtonRelease) {
        PreviewSelected();
        return true;
    }
    if (watched == sgFiles && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        RemoveSelected();
        return true;
    }
    return TCreatorPageWindow::eventFilter(watched, event);
}

} // namespace lv
