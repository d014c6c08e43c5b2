/*
 * Paints a bevel outline in the palette's Light and Dark colours; Raised draws Light first and
 * Dark second, sunken swaps them, and Spacer paints nothing. A left release inside the control
 * emits clicked.
 */
#include "ui/skin/MyBevel.h"

#include <QMouseEvent>
#include <QPainter>

namespace lv::ui {

void TMyBevel::paintEvent(QPaintEvent*) {
    if (Shape == Kind::Spacer) return;
    QPainter painter(this);
    const QColor light = palette().color(QPalette::Light), dark = palette().color(QPalette::Dark);
    const QColor first = Raised ? light : dark, second = Raised ? dark : light;
    // r and b are the last pixel column and row: a 50x50 bevel gives 49 and 49.
    const int r = width() - 1, b = height() - 1;
    switch (Shape) {
    case Kind::Box:
        painter.setPen(first);
        painter.drawLine(0, 0, r, 0), painter.drawLine(0, 0, 0, b);
        painter.setPen(second);
        painter.drawLine(r, 0, r, b), painter.drawLine(0, b, r, b);
        break;
    case Kind::Frame:
        painter.setPen(first);
        // Two outlines offset by one pixel form a double edge: the first covers 0..r-1, the second
        // 1..r, so both stay inside the widget.
        painter.drawRect(0, 0, r - 1, b - 1);
        painter.setPen(second);
        painter.drawRect(1, 1, r - 1, b - 1);
        break;
    case Kind::TopLine:
    case Kind::BottomLine: {
        // A line is two pixels thick, so BottomLine starts at b-1 to keep its second row at b.
        const int y = Shape == Kind::TopLine ? 0 : b - 1;
        painter.setPen(first), painter.drawLine(0, y, r, y);
        painter.setPen(second), painter.drawLine(0, y + 1, r, y + 1);
        break;
    }
    case Kind::LeftLine:
    case Kind::RightLine: {
        // RightLine starts at r-1 for the same reason.
        const int x = Shape == Kind::LeftLine ? 0 : r - 1;
        painter.setPen(first), painter.drawLine(x, 0, x, b);
        painter.setPen(second), painter.drawLine(x + 1, 0, x + 1, b);
        break;
    }
    case Kind::Spacer:
        break;
    }
}

void TMyBevel::mouseReleaseEvent(QMouseEvent* event) {
    // The release must fall inside the widget, so dragging off before letting go gives no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

} // namespace lv::ui
