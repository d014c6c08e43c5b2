/*
 * Builds and shows a scrollable grid of file thumbnails. buildThumbnails turns each .lvp, .jpg,
 * .bmp or .gif among the stored paths into a thumbnail and title through skinFilePicture and skips
 * other files, so item indices count thumbnails, not paths. layOut derives columns_ and rows_, and
 * painting, selection and mouse handling convert between index and cell with columns_, adding the
 * scroll offset to mouse points.
 */
#include "ui/skin/uLVThumbnail2.h"

#include "engine/uGraphicUtil.h"
#include "formats/uLVProject.h"
#include "platform/core/AsciiText.h"
#include "platform/picture/Picture.h"
#include "platform/picture/Resample.h"
#include "ui/BitmapImage.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace lv::ui {
namespace {

std::string upperExtension(const std::filesystem::path& file) {
    return asciiUpperCase(file.extension().string());
}

// ColorToRGB's value holds red in the low byte, then green, then blue. tColor packs a QColor the
// same way.
QColor qColor(TColor color) {
    const TColor rgb = ColorToRGB(color);
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

TColor tColor(QColor color) {
    return TColor(color.red()) | TColor(color.green()) << 8 | TColor(color.blue()) << 16;
}

} // namespace

Bitmap skinFilePicture(const std::filesystem::path& file, bool headerOnly, std::string* title) {
    // Extensions are compared upper-cased, so ".lvp" and ".LVP" match. Other files leave the title
    // untouched and give an empty bitmap.
    const std::string ext = upperExtension(file);
    if (ext == ".LVP") {
        TProject project;
        if (headerOnly)
            project.LoadHeader(file);
        else
            project.LoadFromFile(file);
        if (title) *title = project.Title;
        return headerOnly ? std::move(project.Thumbnail) : std::move(project.Picture);
    }
    if (ext == ".JPG" || ext == ".BMP" || ext == ".GIF") {
        if (title) *title = file.filename().string();
        return loadPicture(file);
    }
    return {};
}

TLVThumbnail2::TLVThumbnail2(QWidget* parent) : QAbstractScrollArea(parent) {
    resize(350, 250);
    viewport()->setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
}

void TLVThumbnail2::SetFiles(const std::vector<std::filesystem::path>& files) {
    files_ = files;
    // All ticks are cleared; buildThumbnails then trims the list to the items actually built.
    ticks_.assign(files_.size(), false);
    buildThumbnails();
    layOut();
}

void TLVThumbnail2::buildThumbnails() {
    thumbnails_.clear();
    titles_.clear();
    const qreal ratio = devicePixelRatioF();
    for (const auto& file : files_) {
        const std::string ext = upperExtension(file);
        // Uses the same extension set as skinFilePicture, so files that would give an empty bitmap
        // add no item.
        if (ext != ".LVP" && ext != ".JPG" && ext != ".BMP" && ext != ".GIF") continue;
        std::string title;
        const Bitmap picture = skinFilePicture(file, true, &title);
        // Made in device pixels, so that a scaled desktop shows it sharp.
        Bitmap thumbnail(qRound(pictureWidth_ * ratio), qRound(pictureHeight_ * ratio));
        nearestStretch(picture, thumbnail);
        makeOpaque(thumbnail);
        thumbnails_.push_back(bitmapImage(std::as_const(thumbnail)).copy());
        thumbnails_.back().setDevicePixelRatio(ratio);
        titles_.push_back(QString::fromStdString(title));
    }
    ticks_.resize(thumbnails_.size(), false);
}

void TLVThumbnail2::setPictureSize(int width, int height) {
    // Sizes are held to 1..1024. Thumbnails are rebuilt at the new size only when a list is set.
    pictureWidth_ = std::clamp(width, 1, 1024);
    pictureHeight_ = std::clamp(height, 1, 1024);
    if (!files_.empty()) buildThumbnails();
    layOut();
}

void TLVThumbnail2::setShowCheckBox(bool show) {
    showCheckBox_ = show;
    layOut();
}
void TLVThumbnail2::setShowTitle(bool show) {
    showTitle_ = show;
    layOut();
}
void TLVThumbnail2::setMultiRows(bool multiRows) {
    multiRows_ = multiRows;
    layOut();
}
void TLVThumbnail2::setColor(QColor color) {
    color_ = color;
    viewport()->update();
}

void TLVThumbnail2::layOut() {
    const int n = count();
    if (multiRows_) {
        // Multi-row mode fits whole columns into the width. Width 350 with 80-pixel pictures gives
        // 100-pixel columns, so 3 columns, and 7 items need 3 rows. A single row has one column
        // per item, at least one.
        columns_ = std::max(1, width() / columnWidth());
        rows_ = n / columns_ + (n % columns_ ? 1 : 0);
    } else {
        columns_ = std::max(1, n);
        rows_ = 1;
    }
    updateScrollBars();
    viewport()->update();
}

void TLVThumbnail2::updateScrollBars() {
    const int contentWidth = columns_ * columnWidth(), contentHeight = rows_ * rowHeight();
    // Ranges are content size minus viewport size, never negative. Only the scroll bar along the
    // growing direction may show.
    horizontalScrollBar()->setRange(0, std::max(0, contentWidth - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, std::max(0, contentHeight - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    setVerticalScrollBarPolicy(multiRows_ ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(multiRows_ ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

QPoint TLVThumbnail2::contentOffset() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void TLVThumbnail2::SelectItem(int index) {
    // selectCell recombines column and row and clamps the result to the last item, giving 0 for an
    // empty list. It emits selectItem on each call, even when the selection is unchanged.
    selectCell(index % columns_, index / columns_);
}

void TLVThumbnail2::selectCell(int column, int row) {
    const int last = std::max(0, count() - 1);
    selected_ = std::clamp(column + row * columns_, 0, last);
    emit selectItem(selected_);
    viewport()->update();
}

bool TLVThumbnail2::tick(int index) const {
    return index >= 0 && static_cast<size_t>(index) < ticks_.size() && ticks_[static_cast<size_t>(index)];
}

void TLVThumbnail2::setTick(int index, bool ticked) {
    if (index < 0 || static_cast<size_t>(index) >= ticks_.size()) return;
    ticks_[static_cast<size_t>(index)] = ticked;
    viewport()->update();
}

QPoint TLVThumbnail2::cellAt(QPoint point) const {
    return {point.x() / columnWidth(), point.y() / rowHeight()};
}

bool TLVThumbnail2::onCheckBox(QPoint point) const {
    if (!showCheckBox_) return false;
    const QPoint cell = cellAt(point);
    const int left = cell.x() * columnWidth(), top = cell.y() * rowHeight();
    // The hit area spans 13 to 24 across and pictureHeight+6 to pictureHeight+17 down within the
    // cell, a little larger than the 10-pixel box paintEvent draws at the same corner.
    return point.x() >= left + 13 && point.x() <= left + 24 && point.y() >= top + pictureHeight_ + 6 &&
           point.y() <= top + pictureHeight_ + 17;
}

void TLVThumbnail2::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), color_);
    painter.translate(-contentOffset());
    const TColor control = tColor(color_);
    const QColor highlight = palette().color(QPalette::Highlight);
    for (int index = 0; index < count(); ++index) {
        const int left = (index % columns_) * columnWidth(), top = (index / columns_) * rowHeight();
        const bool selected = index == selected_;
        const int a = selected ? 11 : 10;
        QPen pen(qColor(selected ? Shade(tColor(highlight), control, 100) : Shade(clBlack, control, 20)));
        pen.setWidth(selected ? 2 : 1);
        painter.setPen(pen);
        painter.setBrush(qColor(Shade(clBlack, control, selected ? 10 : 5)));
        painter.drawRect(
            QRect(QPoint(left + a, top + a), QPoint(left + pictureWidth_ + 19, top + pictureHeight_ + 19)));
        // With columnWidth at pictureWidth_+20, this always places the picture 15 pixels in from
        // the cell's left and top.
        painter.drawImage(left + (columnWidth() - pictureWidth_ + 10) / 2, top + 15, thumbnails_[index]);
        if (showCheckBox_) {
            // The tick box overlaps the lower-left corner of the picture, which spans top+15 to
            // top+pictureHeight+15.
            const int x = left + 13, y = top + pictureHeight_ + 6;
            painter.setPen(QPen(Qt::black, 1));
            painter.setBrush(Qt::white);
            painter.drawRect(x, y, 10, 10);
            if (tick(index)) {
                painter.setPen(QPen(Qt::black, 2));
                painter.drawLine(x + 1, y + 4, x + 5, y + 8);
                painter.drawLine(x + 3, y + 8, x + 9, y + 2);
                painter.setPen(QPen(Qt::black, 1));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(x + 1, y + 1, 8, 8);
            }
        }
        if (showTitle_) {
            painter.setPen(selected ? palette().color(QPalette::HighlightedText)
                                    : palette().color(QPalette::Text));
            const QRect titleRect(QPoint(left + 10, top + pictureHeight_ + 24),
                                  QPoint(left + columnWidth() - 1, top + rowHeight() - 1));
            if (selected) painter.fillRect(titleRect, highlight);
            painter.drawText(titleRect, Qt::AlignHCenter | Qt::TextWordWrap, titles_[index]);
        }
    }
}

void TLVThumbnail2::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    layOut();
}

void TLVThumbnail2::mouseMoveEvent(QMouseEvent* event) {
    // Viewport mouse tracking, set in the constructor, delivers moves without a button held.
    if (!showCheckBox_) return;
    const QPoint point = event->position().toPoint() + contentOffset();
    viewport()->setCursor(onCheckBox(point) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TLVThumbnail2::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint point = event->position().toPoint() + contentOffset();
    const QPoint cell = cellAt(point);
    if (onCheckBox(point)) {
        // A click on a tick box toggles it and also selects the item. setTick ignores an index
        // past the list.
        const int index = cell.x() + cell.y() * columns_;
        setTick(index, !tick(index));
    }
    // Clicks right of the last column select nothing. Clicks below the last row select the last
    // item through the clamp.
    if (cell.x() < columns_) selectCell(cell.x(), cell.y());
}

} // namespace lv::ui
