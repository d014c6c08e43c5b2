/*
 * Paints the skin's image and panel controls, and turns a left-button release inside any of the
 * three controls into clicked. SkinImage places Picture with pictureRect and colour-keys it
 * through transparentPicture only when Transparent is set and the picture has no alpha channel.
 * SkinPanel draws its bevels, then the caption text from captionText.
 */
#include "ui/skin/StandardControls.h"

#include "ui/skin/UjetButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace lv::ui {

// An "&" with a character after it is skipped and that character kept, so "&&a&" gives "&a": the
// pair yields one "&", "a" is kept, and a lone "&" at the end is dropped.
QString captionText(const QString& caption) {
    QString out;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size())
            ++i;
        else if (caption[i] == '&')
            continue;
        out += caption[i];
    }
    return out;
}

QRect SkinImage::pictureRect() const {
    if (Picture.isNull()) return {};
    QSize size = Picture.size();
    // Stretch fills the control, keeping the aspect ratio if Proportional. Otherwise Proportional
    // only shrinks: a 200x100 picture in a 100x100 control becomes 100x50, and with Center its
    // origin is (0, 25).
    if (Stretch) {
        size = this->size();
        if (Proportional) size = Picture.size().scaled(this->size(), Qt::KeepAspectRatio);
    } else if (Proportional && (size.width() > width() || size.height() > height())) {
        size = Picture.size().scaled(this->size(), Qt::KeepAspectRatio);
    }
    QPoint origin(0, 0);
    if (Center) origin = QPoint((width() - size.width()) / 2, (height() - size.height()) / 2);
    return QRect(origin, size);
}

void SkinImage::paintEvent(QPaintEvent*) {
    if (Picture.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const bool keyed = Transparent && !Picture.hasAlphaChannel();
    painter.drawImage(pictureRect(), keyed ? transparentPicture(Picture) : Picture);
}

void SkinImage::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

void SkinLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

void SkinPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor light = palette().color(QPalette::Light), dark = palette().color(QPalette::Dark);
    QRect box = rect();
    const auto bevel = [&](Bevel kind) {
        if (kind == Bevel::None) return;
        // At least one ring is drawn even when BevelWidth is 0 or less. Each ring shrinks box by
        // one pixel per side, so the inner bevel lies inside the outer one and the caption goes in
        // what remains.
        for (int i = 0; i < std::max(1, BevelWidth); ++i) {
            painter.setPen(kind == Bevel::Raised ? light : dark);
            painter.drawLine(box.topLeft(), box.topRight()),
                painter.drawLine(box.topLeft(), box.bottomLeft());
            painter.setPen(kind == Bevel::Raised ? dark : light);
            painter.drawLine(box.topRight(), box.bottomRight()),
                painter.drawLine(box.bottomLeft(), box.bottomRight());
            box.adjust(1, 1, -1, -1);
        }
    };
    bevel(BevelOuter);
    bevel(BevelInner);
    if (Caption.isEmpty()) return;
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(box, static_cast<int>(Alignment | Qt::AlignVCenter), captionText(Caption));
}

void SkinPanel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

} // namespace lv::ui
