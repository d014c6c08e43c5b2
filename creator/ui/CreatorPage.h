#pragma once

// The common shape of the wizard's pages: each edits parts of the one project the main window owns
// and is told when to fill its controls from it and when to write them back.

#include <QWidget>

namespace lv {

class TLVCProject;
struct TCreatorContext;

class TCreatorPageWindow : public QWidget {
    Q_OBJECT
  public:
    TCreatorPageWindow(TLVCProject& project, const TCreatorContext& context, QWidget* parent)
        : QWidget(parent), Project(project), Context(context) {}

    virtual void LoadFromProject() = 0;
    // Throws lv::Error when a control holds what the project cannot take (the page change stops).
    virtual void StoreIntoProject() = 0;

  protected:
    TLVCProject& Project;
    const TCreatorContext& Context;
};

// A page's look: the white card the controls sit on.
void stylePage(QWidget& page);

} // namespace lv
