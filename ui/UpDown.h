#pragma once

// TUpDown: a pair of small arrow buttons that step a position inside a range, for an edit box beside
// it. OnClick fires with the new position after each step.

#include <QWidget>
#include <functional>

class QToolButton;

namespace lv::ui {

class TUpDown : public QWidget {
    Q_OBJECT
  public:
    TUpDown(int minimum, int maximum, QWidget* parent = nullptr);

    int Position() const { return position_; }
    // Sets the position (kept inside the range) without OnClick.
    void SetPosition(int position);
    // One step up (+1) or down (-1), then OnClick.
    void Step(int direction);

    std::function<void(int)> OnClick;

  private:
    int minimum_, maximum_, position_;
    QToolButton *up_, *down_;
};

} // namespace lv::ui
