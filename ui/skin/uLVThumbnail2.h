#pragma once

// A grid of thumbnails of pictures and water projects, optionally with a tick box and a title each.

#include "platform/core/Bitmap.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QRect>
#include <QStringList>
#include <filesystem>
#include <vector>

namespace lv::ui {

class TLVThumbnail2 : public QAbstractScrollArea {
    Q_OBJECT
  public:
    explicit TLVThumbnail2(QWidget* parent = nullptr);

    // Takes the list, lays the grid out and builds the thumbnails (.lvp from their headers; .jpg, .bmp,
    // .gif loaded; other files add nothing). Throws lv::Error when a picture cannot be read.
    void SetFiles(const std::vector<std::filesystem::path>& files);
    int count() const { return static_cast<int>(thumbnails_.size()); }
    const QStringList& titles() const { return titles_; }

    void setPictureSize(int width, int height);
    int PictureWidth() const { return pictureWidth_; }
    int PictureHeight() const { return pictureHeight_; }
    void setShowCheckBox(bool show);
    bool ShowCheckBox() const { return showCheckBox_; }
    void setShowTitle(bool show);
    void setMultiRows(bool multiRows);
    void setColor(QColor color);

    // Layout, from the control's width.
    int columnWidth() const { return pictureWidth_ + 20; }
    int rowHeight() const { return pictureHeight_ + 20 + (showTitle_ ? 30 : 0); }
    int columnCount() const { return columns_; }
    int rowCount() const { return rows_; }
    void layOut();

    // Selection: a cell past the last item selects the last item.
    void SelectItem(int index);
    void selectCell(int column, int row);
    int selectedIndex() const { return selected_; }

    // Ticks, one per item (sized to the list).
    bool tick(int index) const;
    void setTick(int index, bool ticked);
    // In content coordinates: the cell under a point and whether the point is on its tick box.
    QPoint cellAt(QPoint point) const;
    bool onCheckBox(QPoint point) const;

  signals:
    void selectItem(int index); // the selected item's index

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    void buildThumbnails();
    void updateScrollBars();
    QPoint contentOffset() const;

    std::vector<std::filesystem::path> files_;
    std::vector<QImage> thumbnails_;
    QStringList titles_;
    std::vector<bool> ticks_;
    int pictureWidth_ = 80;
    int pictureHeight_ = 60;
    bool showCheckBox_ = false;
    bool showTitle_ = false;
    bool multiRows_ = true;
    int columns_ = 1;
    int rows_ = 0;
    int selected_ = 0;
    QColor color_ = Qt::white;
};

// The picture of a file as the skin controls show it: a water project's still picture (or, with
// headerOnly, its thumbnail), a .jpg/.bmp/.gif picture; an empty bitmap for other files.
Bitmap skinFilePicture(const std::filesystem::path& file, bool headerOnly, std::string* title = nullptr);

} // namespace lv::ui
