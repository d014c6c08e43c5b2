#pragma once

// TfmStudio: the studio's main window, titled "Lumivale Studio". Its central area is the worksheet;
// around it the water-area buttons, the drawing tools, the wave and weather panels, the navigator,
// the tool bar and the File, Edit, Tools and Help menus. It owns the edited project, the generator of
// the live preview and the named wave settings. Every command and decision is a plain method that
// tests call on an offscreen window; the arithmetic lives in StudioLogic. The file is split by menu:
// FMain_File, FMain_Edit, FMain_Tools, FMain_Panels (panels, navigator and zoom) and FMain_Preview.

#include "engine/WaveGenerator.h"
#include "formats/uLVProject.h"
#include "studio/editor/StudioLogic.h"
#include "studio/editor/WaveSettingManager.h"
#include "ui/IdleLoop.h"

#include <QMainWindow>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTabBar;
class QToolBar;
class QToolButton;

namespace lv {

class DialogService;
class TfmWorksheet;
namespace ui {
class TMyButton2;
class TMyRxSlider;
} // namespace ui

enum class TSaveAnswer { Save, Discard, Cancel };

// What the studio needs from its surroundings; the program fills in the real dialogs, tests fakes.
struct TStudioContext {
    DialogService* Dialogs = nullptr;
    std::filesystem::path ProgramFolder;  // help/, ReleaseInfo.txt, the shipped WaveSetting.ini
    std::filesystem::path SettingsFolder; // Lumivale.ini, the user's WaveSetting.ini
    std::function<std::optional<std::string>(const std::string& caption, const std::string& filter)> OpenFile;
    std::function<std::optional<std::string>(const std::string& caption, const std::string& filter,
                                             const std::string& suggested)>
        SaveFile;
    // "Save changes to NAME?" with Save, Discard and Cancel.
    std::function<TSaveAnswer(const std::string& name)> AskSaveChanges;
    std::function<bool(TProject&)> NewProjectDialog;
    std::function<bool(TProject&)> PropertiesDialog;
    std::function<void()> ConfigurationDialog;
    std::function<void(TProject&, bool stretch)> StudioPreview;
    std::function<void(const std::string&)> OpenWithDesktop;
    std::function<void(const TProject&)> ExportVideoDialog;
    std::function<void()> AboutBox;
};

class TfmStudio : public QMainWindow {
    Q_OBJECT
  public:
    static constexpr const char* kTitle = "Lumivale Studio";
    static constexpr const char* kOpenFilter = "Lumivale Files (*.lvp)|*.lvp|All Files (*.*)|*.* ";
    static constexpr const char* kSaveFilter =
        "Screen Saver Files (*.scr)|*.scr|Lumivale Files (*.lvp)|*.lvp|All Files (*.*)|*.*";

    explicit TfmStudio(TStudioContext context, QWidget* parent = nullptr);
    ~TfmStudio() override;

    // File.
    void NewClick();
    void OpenClick();
    // Opens a project file into the editor (Open after its chooser; the command line's project).
    bool OpenProject(const std::filesystem::path& file);
    void CloseClick();
    void SaveClick();
    void SaveAsClick();
    void SaveAs(const std::string& fileName);
    void PropertiesClick();
    // Asks "Save changes to …?" when the project has unsaved edits; false when the user cancels.
    bool ConfirmDiscard();
    // Edit.
    void UndoClick();
    void RedoClick();
    void ClearMaskClick();
    void InvertMaskClick();
    // Tools and Help.
    void ConfigurationClick();
    void AddToPlayerClick();
    void FullPreviewClick();
    void ContentsClick();
    void ReleaseInfoClick();
    // Panels.
    void SelectArea(int tag);
    void SelectPen();
    void SelectFill();
    void PenSizeChange(int value);
    void ZoomInClick();
    void ZoomOutClick();
    void ActualSizeClick();
    void WeatherTypeChange(int kind);
    void ParticleCountChange(int value);
    void NavigatorPress(QPoint at);
    void NavigatorDrag(QPoint at);
    void NavigatorRelease();
    // Wave settings: Add asks for a name; Load and Delete act on one.
    void AddWaveSetting();
    void LoadWaveSetting(const std::string& name);
    void DeleteWaveSetting(const std::string& name);
    // The live preview: Auto Preview on or off.
    void SetAutoPreview(bool on);
    bool PreviewRunning() const { return PreviewLoop.running(); }
    // One frame of the preview loop; false once stopped.
    bool PreviewPass();
    void RunCommand(TCommand command);

    bool ProjectAttached() const { return Attached; }
    bool Modified() const { return Modified_; }
    void MarkModified() { Modified_ = true; }
    TProject& Project() { return Project_; }
    TWaveGenerator& Generator() { return Generator_; }
    TWaveSettingManager& WaveSettings() { return *WaveSettings_; }
    int32_t ZoomLevel() const { return Zoom; }
    TNavRect NavigatorPanel() const { return NavPanel; }
    TNavRect ViewRect() const { return ViewRect_; }
    int64_t PreviewFrames() const { return PreviewFrameCount; }
    QAction* Action(TCommand command) const { return Actions.at(command); }
    QMenu* LoadMenu() const { return mnuLoad; }
    QMenu* DeleteMenu() const { return mnuDelete; }

    // Components.
    TfmWorksheet* Worksheet;
    QWidget* pnlLeft;
    QToolBar* LeftDock; // holds pnlLeft; hidden while no project is attached
    ui::TMyButton2 *btnMask1, *btnMask2, *btnMask3, *btnMask4, *btnPen, *btnFill, *btnSet;
    ui::TMyRxSlider* tbPenSize;
    QLabel* pnlViewPenSize;
    QTabBar* TabSet1;
    QStackedWidget* pnlPanels;
    ui::TMyRxSlider *tbAmplitude, *tbFrequency, *tbRipple, *tbDistortion, *tbSpeed;
    QRadioButton *rbUp, *rbDown;
    QCheckBox *cbVertical, *cbHorizontal, *cbPerspective;
    QComboBox* cbWeatherType;
    QSpinBox* txtParam1;
    ui::TMyRxSlider *tbSnowSpeed, *tbWeatherParam3, *tbWeatherParam4;
    QWidget *pnlParticles, *pnlSnowSpeed, *pnlWind, *pnlLength;
    ui::TMyButton2 *btnZoomOut, *MyButton24, *btnZoomIn;
    QLabel* imgNav;
    QWidget* shpArea;
    QCheckBox *cbStretch, *cbPreview;
    QTimer Timer1;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildControls();
    QWidget* BuildWaterPanel();
    QWidget* BuildWeatherPanel();
    QWidget* BuildNavigator();
    void BuildMenus();
    void BuildWaveSettingMenus();
    void AttachProject(bool fresh);
    void DetachFromEditor(const std::string& reason);
    void EnableCommands();
    void ShowAreaValues();
    void ShowWeatherValues();
    void ShowWeatherControls();
    void BindWaterControls();
    void BindWeatherControls();
    void BuildNavigator(const Bitmap& picture);
    void UpdateViewRect();
    void MoveViewRect(int32_t x, int32_t y);
    void ApplyZoom(std::optional<int32_t> zoom);
    void UpdateCaption();
    // After the mask changed under the editor (undo, redo, clear): the preview maps it anew and the
    // project counts as modified.
    void MaskReplaced();
    // Stops the preview for a dialog and untick Auto Preview when asked; StopForDialog returns
    // whether it was on, so that RestorePreview can bring it back.
    bool StopForDialog(bool untick);
    void RestorePreview(bool wasOn);
    void StartPreview();
    void StopPreview();
    void ShowError(const std::exception& error);
    TWaveParam& CurrentArea();
    TConfig Settings() const;

    TStudioContext Context;
    TProject Project_;
    TWaveGenerator Generator_;
    std::unique_ptr<TWaveSettingManager> WaveSettings_;
    ui::IdleLoop PreviewLoop;
    std::map<TCommand, QAction*> Actions;
    QMenu *mnuWaveSettings = nullptr, *mnuLoad = nullptr, *mnuDelete = nullptr;
    bool Attached = false;
    bool Modified_ = false;
    bool ShowingValues = false; // panel controls are being set from the records
    bool Shown = false;
    int32_t Zoom = 100;
    TNavRect NavPanel;
    TNavRect ViewRect_;
    bool NavDragging = false;
    QPoint NavRectAtPress, NavMouseAtPress;
    int64_t PreviewFrameCount = 0;
};

} // namespace lv
