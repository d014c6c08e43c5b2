#pragma once

// The common base of skin windows: the frame options a skin stores as properties, and the components
// built from its description, in description order.

#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

namespace lv::ui {

struct SkinComponent {
    std::string name;
    std::string className; // as written in the description
    QWidget* widget = nullptr;
    int64_t tag = 0;
    int line = 0;
};

class TfmLVFormParent : public QWidget {
    Q_OBJECT
  public:
    explicit TfmLVFormParent(QWidget* parent = nullptr);

    bool Sizeable = false;
    bool NoFrame = false;
    bool MaximizeButton = false;
    bool MinimizeButton = false;
    bool ShowButtons = false;
    bool MaximizeOnShow = false;

    std::vector<SkinComponent> components;
    // Without regard to case; nullptr when the window has no such component.
    const SkinComponent* findComponent(std::string_view name) const;

    // The window flags the frame options ask for.
    Qt::WindowFlags frameFlags() const;
    // Every component except tab sheets is visible exactly when bit 0 of its Tag is set.
    void applyTagVisibility();

  protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace lv::ui
