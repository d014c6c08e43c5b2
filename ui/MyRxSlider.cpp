/*
 * A horizontal slider drawn by hand as a groove filled up to the thumb, a tick per increment and a
 * thumb, moved by mouse drag, the arrow, Home and End keys, and the wheel. Every input goes
 * through SetValue, which clamps to the range and calls OnChange only when the value really
 * changes. ThumbRect and ValueAt map between value and position over a track the width of the
 * widget minus the thumb.
 */
#include "ui/MyRxSlider.h"

#include <QKeyEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

namespace lv::ui {

TMyRxSlider::TMyRxSlider(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
}

void TMyRxSlider::SetRange(int minValue, int maxValue) {
    min_ = minValue;
    max_ = std::max(minValue, maxValue);
    // Re-clamps the current value into the new range, which calls OnChange when the value moves.
    SetValue(value_);
    update();
}

void TMyRxSlider::SetValue(int value) {
    const int clamped = std::clamp(value, min_, max_);
    if (clamped == value_) return;
    value_ = clamped;
    update();
    if (OnChange) OnChange();
}

int TMyRxSlider::ValueAt(int x) const {
    const int track = width() - kThumbWidth;
    if (track <= 0 || max_ == min_) return min_;
    // Positions are measured from the thumb's centre: on a 100-pixel track with range 0..10, an x
    // half a thumb plus 50 pixels in gives 0.5 and so the value 5.
    const double fraction = static_cast<double>(x - kThumbWidth / 2) / track;
    return std::clamp(min_ + static_cast<int>(std::lround(fraction * (max_ - min_))), min_, max_);
}

QRect TMyRxSlider::ThumbRect() const {
    const int track = width() - kThumbWidth;
    // The thumb's left edge: range 0..10, a 100-pixel track and value 3 give 30.
    const int x = max_ == min_ ? 0 : track * (value_ - min_) / (max_ - min_);
    return {x, 2, kThumbWidth, height() - 4};
}

void TMyRxSlider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& p = palette();
    // The ruler: a groove with a tick per increment.
    const int mid = height() / 2;
    // The groove runs between the thumb centres at both ends of the track, so the thumb's centre
    // sits on it.
    const QRectF groove(kThumbWidth / 2.0, mid - 2, width() - kThumbWidth, 4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(p.color(QPalette::Mid));
    painter.drawRoundedRect(groove, 2, 2);
    QRectF filled = groove;
    filled.setRight(ThumbRect().center().x());
    painter.setBrush(isEnabled() ? p.color(QPalette::Highlight) : p.color(QPalette::Mid));
    painter.drawRoundedRect(filled, 2, 2);
    painter.setPen(p.color(QPalette::Dark));
    const int steps = (max_ - min_) / std::max(1, increment_);
    // Ticks are drawn only for 1 to 50 steps, so a fine range shows none.
    if (steps > 0 && steps <= 50)
        for (int i = 0; i <= steps; ++i) {
            const double x = kThumbWidth / 2.0 + (width() - kThumbWidth) * i / static_cast<double>(steps);
            painter.drawLine(QPointF(x, height() - 4), QPointF(x, height() - 1));
        }
    // The thumb, lighter under the mouse or while dragged.
    QColor thumb = p.color(QPalette::Button);
    if (isEnabled() && (hovered_ || dragging_)) thumb = thumb.lighter(112);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, thumb.lighter(110));
    gradient.setColorAt(1, thumb.darker(112));
    painter.setBrush(gradient);
    painter.setPen(hasFocus() ? p.color(QPalette::Highlight) : thumb.darker(160));
    // The thumb stops 6.5 pixels short of its rect's bottom, leaving the ticks along the bottom
    // uncovered.
    painter.drawRoundedRect(QRectF(ThumbRect()).adjusted(0.5, 0.5, -0.5, -6.5), 3, 3);
}

void TMyRxSlider::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    dragging_ = true;
    SetValue(ValueAt(event->position().toPoint().x()));
}

void TMyRxSlider::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_) SetValue(ValueAt(event->position().toPoint().x()));
}

void TMyRxSlider::mouseReleaseEvent(QMouseEvent*) {
    dragging_ = false;
    update();
}

void TMyRxSlider::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        SetValue(value_ - increment_);
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        SetValue(value_ + increment_);
        break;
    case Qt::Key_Home:
        SetValue(min_);
        break;
    case Qt::Key_End:
        SetValue(max_);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TMyRxSlider::wheelEvent(QWheelEvent* event) {
    // One increment per wheel event whatever the delta; a zero vertical delta counts as down.
    SetValue(value_ + (event->angleDelta().y() > 0 ? increment_ : -increment_));
}

void TMyRxSlider::enterEvent(QEnterEvent*) {
    hovered_ = true;
    update();
}

void TMyRxSlider::leaveEvent(QEvent*) {
    hovered_ = false;
    update();
}

} // namespace lv::ui
