/*
 * Paints one of six figures with an optional brush and pen; figureRect insets the box by half the
 * pen and squares it for the equal-sided kinds, and paintEvent draws into that box. A left release
 * inside the control emits clicked.
 */
#include "ui/skin/MyShape.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace lv::ui {

QRect TMyShape::figureRect() const {
    // Half the pen is inset on each side: PenWidth 4 on 65x65 gives (2,2,61,61); a cleared pen
    // gives no inset.
    const int pen = PenClear ? 0 : PenWidth;
    QRect box(pen / 2, pen / 2, width() - pen, height() - pen);
    if (Shape == Kind::Square || Shape == Kind::RoundSquare || Shape == Kind::Circle) {
        const int side = std::min(box.width(), box.height());
        // The square is centred on the longer side: a 100x60 box gives side 60 at left offset 20.
        box = QRect(box.left() + (box.width() - side) / 2, box.top() + (box.height() - side) / 2, side, side);
    }
    return box;
}

void TMyShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Antialiasing only for rounded and curved figures, so plain rectangles keep crisp edges.
    painter.setRenderHint(QPainter::Antialiasing, Shape != Kind::Rectangle && Shape != Kind::Square);
    painter.setBrush(BrushClear ? QBrush(Qt::NoBrush) : QBrush(BrushColor));
    painter.setPen(PenClear ? QPen(Qt::NoPen) : QPen(PenColor, std::max(1, PenWidth)));
    const QRect box = figureRect();
    switch (Shape) {
    case Kind::Rectangle:
    case Kind::Square:
        // Shrunk by one so the right and bottom edges fall inside the box.
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        break;
    case Kind::RoundRect:
    case Kind::RoundSquare: {
        // The corner radius is a quarter of the shorter side: a 60x40 box gives 10.
        const double radius = std::min(box.width(), box.height()) / 4.0;
        painter.drawRoundedRect(box, radius, radius);
        break;
    }
    case Kind::Ellipse:
    case Kind::Circle:
        painter.drawEllipse(box);
        break;
    }
}

void TMyShape::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

} // namespace lv::ui
