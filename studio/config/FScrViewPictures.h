#pragma once

// TfmViewPictures: the catalog as a grid of thumbnails with check boxes, opened from the player
// configuration. The dialog reads the ticks back after it closes.

#include <QDialog>
#include <cstdint>
#include <functional>
#include <string>

class QListWidget;
class QToolBar;

namespace lv {

class TCatalogRows;

struct TViewPicturesChoices {
    int32_t SpeedPercent = 100;
    bool Sound = true, Stretch = true, Proportional = false;
    std::function<void(const std::string&, int32_t, bool, bool, bool)> ShowProjectPreview;
};

class TfmViewPictures : public QDialog {
    Q_OBJECT
  public:
    inline static const QString kTitle = QStringLiteral("Lumivale Player - Thumbnails");
    inline static const QString kUntitled = QStringLiteral("- Untitled -");

    TfmViewPictures(const TCatalogRows& rows, TViewPicturesChoices choices, QWidget* parent = nullptr);

    bool Ticked(size_t row) const;
    // The toolbar's commands on the selected items.
    void EnableSelected();
    void DisableSelected();
    // Full-screen preview of the first selected item; nothing when none is selected.
    void PreviewSelected();

    QListWidget* ListView1;

  private:
    const TCatalogRows& Rows;
    TViewPicturesChoices Choices;
};

} // namespace lv
