#pragma once

// The General page: the screensaver's name, the company name and the web site text.

#include "creator/ui/CreatorPage.h"

class QLineEdit;

namespace lv {

class TfmGeneral : public TCreatorPageWindow {
    Q_OBJECT
  public:
    TfmGeneral(TLVCProject& project, const TCreatorContext& context, QWidget* parent = nullptr);

    void LoadFromProject() override;
    void StoreIntoProject() override;

    QLineEdit* txtProductName;
    QLineEdit* txtPublisher;
    QLineEdit* txtWebsite;
};

} // namespace lv
