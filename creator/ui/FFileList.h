#pragma once

// The picture list page: the pictures and water projects of the screensaver in show order, as a
// list with small thumbnails or as a strip of larger ones, with an 80 x 60 preview of the selected
// entry. Its rows are the working copy of the project's FileList, written back when it stores.

#include "creator/ui/CreatorPage.h"

#include <QImage>
#include <QTimer>
#include <filesystem>
#include <string>
#include <vector>

class QLabel;
class QTableWidget;
class QPushButton;
class QWidget;

namespace lv {
namespace ui {
class TLVThumbnail2;
}

class TfmFileList : public TCreatorPageWindow {
    Q_OBJECT
  public:
    TfmFileList(TLVCProject& project, const TCreatorContext& context, QWidget* parent = nullptr);
    ~TfmFileList() override;

    struct TRow {
        std::string Flag;  // "TRUE" or "FALSE"
        std::string Title; // water projects only
        std::string Path;
        QImage Small, Large;
        bool ThumbPending = false;
    };

    // Rows of the entries whose files exist (the others are dropped at the next store); their
    // thumbnails are made afterwards, a few at a time, so a long list is usable at once.
    void LoadFromProject() override;
    void StoreIntoProject() override;
    // Removes every row, then stores.
    void Empty();

    // "Add Image" after the chooser: each file in order; a path already listed (without regard to
    // letter case) is refused with a message; other kinds of file add nothing. A picture that cannot
    // be read stops at that file with the reader's message.
    void AddFiles(const std::vector<std::string>& paths);
    // "Remove Image": the rows first..last (0-based, inclusive).
    void RemoveRows(int first, int last);
    // "Remove Image" on the grid's selection.
    void RemoveSelected();
    // "Clear Images".
    void ClearImages();
    void SelectRow(int row);
    // The click on the preview: the selected entry full screen.
    void PreviewSelected();
    void ViewList();
    void ViewThumbnail();

    int Count() const { return static_cast<int>(Rows.size()); }
    const std::vector<TRow>& rows() const { return Rows; }
    int CurrentRow() const;
    // Whether thumbnails are still being made.
    bool ThumbnailsPending() const { return NextPending < Rows.size(); }
    // Makes every pending thumbnail now.
    void FinishThumbnails();

    QTableWidget* sgFiles;
    QLabel* lblTotalImages;
    QLabel* ImgThumb;
    QPushButton* MyButton21; // Add Image
    QPushButton* SpeedButton2;
    QPushButton* Button1;
    QPushButton* btnListView;
    QPushButton* btnThumbView;
    QWidget* pnlThumb;
    ui::TLVThumbnail2* Thumbnails = nullptr;
    QLabel* lblTitle;
    QLabel* lblPath;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void AddPicture();
    bool AddFile(const std::string& path, const std::string& flag, bool thumbnailNow);
    void SyncGrid();
    void UpdateTotal();
    void ShowThumb(int row);
    void MakePendingThumbnails();
    void RefreshStrip();

    std::vector<TRow> Rows;
    size_t NextPending = 0;
    QTimer PendingTimer;
};

} // namespace lv
