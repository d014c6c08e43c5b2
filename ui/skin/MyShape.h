#pragma once

// A shape (rectangle, rounded rectangle, ellipse, ...) with brush and pen, that also reports clicks.

#include <QWidget>

namespace lv::ui {

class TMyShape : public QWidget {
    Q_OBJECT
  public:
    enum class Kind { Rectangle, Square, RoundRect, RoundSquare, Ellipse, Circle };

    explicit TMyShape(QWidget* parent = nullptr) : QWidget(parent) { resize(65, 65); }

    Kind Shape = Kind::Rectangle;
    QColor BrushColor = Qt::white;
    bool BrushClear = false;
    QColor PenColor = Qt::black;
    int PenWidth = 1;
    bool PenClear = false;

    // The figure's box inside the control, as the platform draws it (squares and circles centred).
    QRect figureRect() const;

  signals:
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace lv::ui
