#pragma once

// The creator's main window: the six pages of the wizard with Back and Next, the File menu, the
// recent files, and the one project being edited. What it decides is in plain methods (page flow,
// New, Open, Save, the unsaved-changes question) that tests call on an offscreen window.

#include "creator/ui/CreatorLogic.h"
#include "creator/ui/CreatorServices.h"
#include "formats/uCreatorProject.h"

#include <QWidget>
#include <array>
#include <memory>
#include <string>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QStackedLayout;
class QToolButton;

namespace lv {

class TCreatorPageWindow;
class TfmGeneral;
class TfmFileList;
class TfmScrSetting;
class TfmUserInterface;
class TfmPreview;
class TfmBuild;

inline constexpr const char* kCreatorCaption = "Lumivale Screensaver Creator";
inline constexpr const char* kCreatorApplicationTitle = "Lumivale Screensaver Creator Professional";

class TfmLVCreator : public QWidget {
    Q_OBJECT
  public:
    explicit TfmLVCreator(TCreatorContext context, QWidget* parent = nullptr);
    ~TfmLVCreator() override;

    // Page change: the page being left stores (a refusal keeps it shown and returns false), then P
    // is shown and loaded as the wizard does.
    bool ShowPage(TCreatorPage page);
    bool Next();
    bool Back();
    TCreatorPage CurrentPage() const { return Current; }
    TPageButtons Buttons() const;

    // File menu. Each asks "Save changes to …?" first when the project changed since it was last
    // opened or saved; Cancel there stops it.
    void NewProject();
    // A file that does not exist or is not a creator project is refused with a message and dropped
    // from the recent list; the edited project is replaced only when the file was read.
    bool OpenProject(const std::string& path);
    // Without a path asks for one first; false when cancelled or failed.
    bool SaveProject();
    bool SaveProjectAs();
    // Adds the path to the recent files, stores every page, writes the project.
    bool SaveTo(const std::string& path);
    // Whether what the pages hold differs from the project as last opened or saved.
    bool Modified();
    // The question before the project is replaced or the window closes; false when cancelled.
    bool MaybeSave();

    const std::string& CurrentPath() const { return Path; }
    TLVCProject& Project() { return Project_; }
    const TCreatorContext& Context() const { return Context_; }
    // The choosers belong to the window they are shown over, so they come after it exists.
    void SetChoosers(TCreatorChoosers choosers) { Context_.Choosers = std::move(choosers); }
    TRecentFiles& Recent() { return Recent_; }
    QMenu* RecentMenu() const { return mnuRecent; }

    TfmGeneral* General;
    TfmFileList* FileList;
    TfmScrSetting* Setting;
    TfmUserInterface* UserInterface;
    TfmPreview* PreviewPage;
    TfmBuild* BuildPage;

    QWidget* PnlTop;
    QLabel* Label1;
    QToolButton* txtFile;
    QWidget* Panel4;
    std::array<QPushButton*, kCreatorPageCount> PageButtons{};
    QPushButton* BtnBack;
    QPushButton* BtnNext;
    QWidget* pnlWork;

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildMenu();
    void BuildRecentMenu();
    void ResetProject();
    void LoadAllPages();
    void StoreAllPages();
    void ShowHelp();
    void ShowAbout();
    TCreatorPageWindow* PageWindow(TCreatorPage page) const;
    // Runs an action whose errors are shown in the error box; false when it threw.
    template <typename Action>
    bool Guarded(Action&& action);

    TCreatorContext Context_;
    TLVCProject Project_;
    TLVCProject Snapshot; // the project as last opened or saved
    std::string Path;
    TRecentFiles Recent_;
    TCreatorPage Current = TCreatorPage::General;
    QStackedLayout* Pages;
    QMenu* mnuFile;
    QMenu* mnuRecent;
};

} // namespace lv
