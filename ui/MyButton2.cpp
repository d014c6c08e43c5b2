/*
 * Draws a rounded, gradient-filled button face whose colour follows its state, with an optional
 * half-size picture at the left and a centred caption beside it. Hover comes from the enter and
 * leave events, and the held state comes from setDown.
 */
#include "ui/MyButton2.h"

#include <QPainter>
#include <QPainterPath>

namespace lv::ui {
namespace {

QColor mix(const QColor& a, const QColor& b, int percent) {
    // Moves each channel that percentage of the way from a to b in integer steps: red 100 towards
    // 255 at 35 percent gives 100 + 155 * 35 / 100 = 154.
    const auto part = [percent](int x, int y) { return x + (y - x) * percent / 100; };
    return QColor(part(a.red(), b.red()), part(a.green(), b.green()), part(a.blue(), b.blue()));
}

} // namespace

TMyButton2::TMyButton2(const QString& caption, QWidget* parent) : QAbstractButton(parent) {
    setText(caption);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void TMyButton2::setDown(bool down) {
    down_ = down;
    update();
}

QColor TMyButton2::FaceColor() const {
    QColor face = palette().color(QPalette::Button);
    // A positive Intensity mixes that percentage of white into the face, a negative one that
    // percentage of black.
    if (Intensity != 0) face = mix(face, Intensity > 0 ? Qt::white : Qt::black, std::abs(Intensity));
    // Pressed, whether by the mouse or by setDown, wins over hover and only darkens the face.
    if (isDown() || down_) return face.darker(115);
    if (hovered_ && isEnabled()) return mix(face, HoverColor, HoverIntensity);
    return face;
}

QSize TMyButton2::sizeHint() const {
    const QSize caption = fontMetrics().size(Qt::TextShowMnemonic, text());
    // Wide enough for the caption with 12 pixels on each side, or for the half-size picture with 8
    // to spare, whichever is larger.
    return {std::max(caption.width() + 24, Image.isNull() ? 0 : Image.width() / 2 + 8), caption.height() + 14};
}

void TMyButton2::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by one pixel so that the antialiased outline stays inside the widget.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath shape;
    shape.addRoundedRect(box, 5, 5);
    const QColor face = FaceColor();
    QLinearGradient gradient(box.topLeft(), box.bottomLeft());
    gradient.setColorAt(0, face.lighter(112));
    gradient.setColorAt(1, face.darker(108));
    painter.fillPath(shape, gradient);
    painter.setPen(QPen(hasFocus() ? palette().color(QPalette::Highlight) : face.darker(150), 1));
    painter.drawPath(shape);

    QRectF textBox = box;
    if (!Image.isNull()) {
        // The picture is drawn at half its pixel size, so it stays sharp on a doubled screen.
        const QSizeF size(Image.width() / 2.0, Image.height() / 2.0);
        const QRectF picture(box.left() + 6, box.center().y() - size.height() / 2, size.width(),
                             size.height());
        painter.drawImage(picture, Image);
        textBox.setLeft(picture.right() + 4);
    }
    if (!ShowCaption || text().isEmpty()) return;
    const QColor ink = isEnabled() ? palette().color(QPalette::ButtonText)
                                   : palette().color(QPalette::Disabled, QPalette::ButtonText);
    if (Shadow && isEnabled()) {
        painter.setPen(ShadowBackColor);
        // The shadow is the caption one pixel lower, drawn first so that the caption covers it.
        painter.drawText(textBox.translated(0, 1), Qt::AlignCenter | Qt::TextShowMnemonic, text());
    }
    painter.setPen(ink);
    painter.drawText(textBox, Qt::AlignCenter | Qt::TextShowMnemonic, text());
}

void TMyButton2::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void TMyButton2::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

} // namespace lv::ui
