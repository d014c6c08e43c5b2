/*
 * Base of skin windows: it keeps the components built from a description, searches them by name
 * without regard to case, turns the frame booleans into Qt window flags, shows components by bit 0
 * of their tag and re-aligns children through alignChildren whenever the window is resized.
 */
#include "ui/skin/FLVFormParent.h"

#include "skin/TextLines.h"
#include "ui/skin/SkinFormBuilder.h"

namespace lv::ui {

TfmLVFormParent::TfmLVFormParent(QWidget* parent) : QWidget(parent) {
    setWindowTitle("fmLVFormParent");
    resize(694, 478);
}

const SkinComponent* TfmLVFormParent::findComponent(std::string_view name) const {
    for (const auto& component : components)
        if (skin::sameTextAscii(component.name, name)) return &component;
    return nullptr;
}

Qt::WindowFlags TfmLVFormParent::frameFlags() const {
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    // NoFrame returns before any other option is looked at.
    if (NoFrame) return Qt::Window | Qt::FramelessWindowHint;
    // ShowButtons with MinimizeButton, for example, gives Window, CustomizeWindowHint, title,
    // system menu, close and minimise, but no maximise.
    if (ShowButtons) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (MaximizeButton) flags |= Qt::WindowMaximizeButtonHint;
    if (MinimizeButton) flags |= Qt::WindowMinimizeButtonHint;
    return flags;
}

void TfmLVFormParent::applyTagVisibility() {
    for (const auto& component : components)
        if (!skin::sameTextAscii(component.className, "TTabSheet") && component.widget)
            component.widget->setVisible((component.tag & 1) != 0);
}

void TfmLVFormParent::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    alignChildren(this);
}

} // namespace lv::ui
