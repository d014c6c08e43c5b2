#pragma once

// TMyRxSlider: a horizontal slider drawn as a ruler with a thumb, with MinValue, MaxValue, Increment
// and Value (kept inside the range). OnChange fires only when the value really changes. The thumb is
// drawn lighter while the mouse is over it or while it is dragged.

#include <QWidget>
#include <functional>

namespace lv::ui {

class TMyRxSlider : public QWidget {
    Q_OBJECT
  public:
    explicit TMyRxSlider(QWidget* parent = nullptr);

    int MinValue() const { return min_; }
    int MaxValue() const { return max_; }
    int Increment() const { return increment_; }
    int Value() const { return value_; }
    void SetRange(int minValue, int maxValue);
    void SetIncrement(int increment) { increment_ = std::max(1, increment); }
    // Clamps into the range; fires OnChange when the value changes.
    void SetValue(int value);

    std::function<void()> OnChange;

    // The value under a point of the widget (the thumb's centre follows the pointer).
    int ValueAt(int x) const;
    // Where the thumb stands for the current value.
    QRect ThumbRect() const;

    QSize sizeHint() const override { return {150, 28}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    static constexpr int kThumbWidth = 12;
    int min_ = 0, max_ = 10, increment_ = 1, value_ = 0;
    bool dragging_ = false, hovered_ = false;
};

} // namespace lv::ui
