#pragma once

// The user interface page: the skin of the screensaver, the list of its windows, a small picture of
// the selected window, a full-size preview, and the outside skin designer for new and edited skins.

#include "creator/ui/CreatorLogic.h"
#include "creator/ui/CreatorPage.h"

#include <QTimer>
#include <memory>
#include <string>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

namespace lv {

class TLVForms;

class TfmUserInterface : public TCreatorPageWindow {
    Q_OBJECT
  public:
    TfmUserInterface(TLVCProject& project, const TCreatorContext& context, QWidget* parent = nullptr);
    ~TfmUserInterface() override;

    void LoadFromProject() override;
    void StoreIntoProject() override;

    // A skin chosen from the list, the browse dialog or at load: its windows are listed and the first
    // is drawn; a name that does not exist empties the field, the list and the picture.
    void ChooseSkin(const std::string& name);
    // Selecting a window starts the 100 ms timer unless it is running; the window selected when it
    // fires is drawn.
    void SelectWindow(int index);
    void DrawSmallPicture();
    void Preview();
    void NewSkin();
    void EditSkin();

    TSkinFolders Folders() const;
    const TSkinPreviewGeometry& Geometry() const { return Geometry_; }
    int RedrawCount() const { return RedrawCount_; }
    bool RedrawPending() const { return RedrawTimer.isActive(); }

    QComboBox* txtUIFile;
    QToolButton* btnBrowse;
    QListWidget* txtWindows;
    QPushButton* btnNew;
    QPushButton* btnEdit;
    QPushButton* btnPreview;
    QWidget* pnlPreviewBevel;
    QWidget* pnlPreview;
    QLabel* lblCaption;
    QLabel* ImgPreview;

  private:
    void RunDesigner(const std::vector<std::string>& arguments);
    std::string SaveProjectCopy();

    std::unique_ptr<TLVForms> Skin;
    QWidget* Holder; // outside the visible part: where a window is built to be captured
    QTimer RedrawTimer;
    TSkinPreviewGeometry Geometry_;
    int RedrawCount_ = 0;
};

} // namespace lv
