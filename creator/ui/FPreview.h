#pragma once

// The preview page: the three faces of the screensaver before it is built, on the edited project.

#include "creator/ui/CreatorPage.h"

class QToolButton;

namespace lv {

class TfmPreview : public TCreatorPageWindow {
    Q_OBJECT
  public:
    TfmPreview(TLVCProject& project, const TCreatorContext& context, QWidget* parent = nullptr);

    void LoadFromProject() override {}
    void StoreIntoProject() override {}

    // Each shows its message box instead when the project lacks what it needs.
    void PreviewDisplay(); // the picture in the display settings
    void PreviewConfig();  // the skin's MainWindow
    void PreviewSaver();   // the slide show

    QToolButton* MyButton1;
    QToolButton* MyButton2;
    QToolButton* MyButton3;
};

} // namespace lv
