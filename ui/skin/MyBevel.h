#pragma once

// A bevelled box or line that also reports clicks.

#include <QWidget>

namespace lv::ui {

class TMyBevel : public QWidget {
    Q_OBJECT
  public:
    enum class Kind { Box, Frame, TopLine, BottomLine, LeftLine, RightLine, Spacer };

    explicit TMyBevel(QWidget* parent = nullptr) : QWidget(parent) { resize(50, 50); }

    Kind Shape = Kind::Box;
    bool Raised = false;

  signals:
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace lv::ui
