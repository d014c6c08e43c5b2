#pragma once

// TfmSSConfig: the player configuration dialog, titled "Lumivale Player": the catalog of water projects
// with thumbnails and enabled flags, every player setting, an animated preview, and the commands on
// the selected project. Catalog membership changes reach Lumivale.ini at once; flags and settings on
// OK and Apply. The decisions live in SSConfigLogic and in the methods below, which tests call on an
// offscreen dialog.

#include "engine/WaveGenerator.h"
#include "formats/uConfig.h"
#include "formats/uLVProject.h"
#include "studio/config/SSConfigLogic.h"
#include "ui/IdleLoop.h"

#include <QDialog>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPainter;
class QRadioButton;
class QTableWidget;

namespace lv {

class DialogService;
class EffectPlayer;
namespace ui {
class MessageListener;
class TUpDown;
class TMyButton2;
class TMyRxSlider;
} // namespace ui

// What the dialog needs from its surroundings.
struct TSSConfigContext {
    DialogService* Dialogs = nullptr;
    // The full-screen preview of one project (path, speed percent, sound, proportional, stretch);
    // returns when the player closes.
    std::function<void(const std::string&, int32_t, bool, bool, bool)> ShowProjectPreview;
    // Opens a file or an address with the desktop's opener.
    std::function<void(const std::string&)> OpenWithDesktop;
    // The screen size the wallpaper is fitted to.
    int32_t ScreenWidth = 1920, ScreenHeight = 1080;
};

class TfmSSConfig : public QDialog {
    Q_OBJECT
  public:
    inline static const std::string kTitle{kPlayerWindowTitle};

    explicit TfmSSConfig(TSSConfigContext context, QWidget* parent = nullptr);
    ~TfmSSConfig() override;

    // Loads the catalog and the settings into the controls (the dialog's Show).
    void LoadSettings();
    // The choices the controls show now.
    TPlayerChoices Choices() const;
    std::optional<size_t> SelectedRow() const;
    void SelectRow(size_t row);

    // Commands.
    void AddFiles(const std::vector<std::string>& files);
    void RemoveSelected();
    void EditSelected();
    void SaveSelectedAs(const std::string& fileName);
    void WallpaperSelected(bool proportional);
    void FullScreenPreview();
    void EnableAll();
    void DisableAll();
    void InvertSelection();
    void ToggleCheckCell(int row);
    // A CatalogRefreshMessage: reloads the catalog for lParam 99 only.
    void CatalogRefresh(int32_t lParam);
    // OK, Apply and Cancel; OK and Apply return false when the settings could not be stored.
    bool OkClick();
    bool ApplyClick();
    void ResetSpeed();
    void SetAutoPreview(bool on);
    bool PreviewAnimating() const;

    const TCatalogRows& Rows() const { return Rows_; }
    TConfig& Config() { return Config_; }
    const Bitmap& PreviewFrame() const { return PreviewImage; }

    // Draws one cell of the catalog grid.
    void sgCatalogListDrawCell(QPainter& painter, int column, int row, const QRect& cell,
                               bool selected) const;

    // Components.
    QTableWidget* sgCatalogList;
    QLineEdit* txtPath;
    QCheckBox *cbStretch, *cbProportional, *cbTransition, *cbZoom, *cbLivingZoom, *cbSound, *cbAutoWallpaper,
        *cbAutoPreview;
    QRadioButton *rbChange, *rbSelect;
    QLineEdit* txtDuration;
    ui::TUpDown* UpDown1;
    QLabel *lblSec, *lblZoomDuration, *imgPreview;
    ui::TMyRxSlider *tbZoomDuration, *tbSpeed;
    ui::TMyButton2 *btnAdd, *btnRemove, *btnEdit, *btnSaveAs, *btnWallpaper, *btnThumbnails, *btnFullScreen,
        *SpeedButton6, *btnOK, *btnCancel, *btnApply, *btnHelp;
    QLabel* lblGallery;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildControls();
    void BuildSettingControls();
    void BuildCommandButtons();
    void ApplyEnabling();
    void SettingChanged();
    void FillGrid();
    void RowSelected();
    void ShowStill(size_t row);
    void StartAnimation(size_t row);
    void StopAnimation();
    bool AnimationPass();
    void DrawIntoPreview(const Bitmap& frame);
    void LivingZoomClicked();
    void AddClick();
    void SaveAsClick();
    void ThumbnailsClick();

    // Figures for LV_CONFIG_STATS, printed when the dialog closes.
    struct TStats {
        using Clock = std::chrono::steady_clock;
        size_t CatalogRows = 0;
        Clock::duration CatalogLoad{};
        int64_t PreviewFrames = 0;     // frames that followed another within kPreviewGap
        Clock::duration PreviewTime{}; // the time between those frames
        Clock::duration PreviewWork{}; // computing and drawing them
        Clock::time_point LastFrame{};
    };
    void TimeCatalogLoad(const std::function<void()>& load);
    void PrintStats() const;

    TStats Stats;
    TSSConfigContext Context;
    TConfig Config_;
    TCatalogRows Rows_;
    TProject PreviewProject;
    TWaveGenerator PreviewGenerator;
    Bitmap PreviewImage;
    ui::IdleLoop tmrAnim;
    std::unique_ptr<EffectPlayer> Sound;
    std::unique_ptr<ui::MessageListener> Listener;
    QMenu *WallpaperMenu, *HelpMenu, *GridMenu;
    bool Loading = false;
    bool LivingZoomNotice = false;
};

} // namespace lv
