/*
 * Paints frames made in device pixels into widgets that lay out in logical pixels: each image gets
 * the widget's device pixel ratio, so one frame pixel lands on one device pixel, and the sizes
 * here are logical sizes multiplied by that ratio.
 */
#include "ui/DeviceFrame.h"

#include "ui/BitmapImage.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QWidget>

namespace lv::ui {
namespace {

QImage deviceImage(const Bitmap& bitmap, qreal ratio) {
    QImage image = bitmapImage(bitmap);
    // With the ratio set, QPainter takes the image's logical size to be its pixel size divided by
    // the ratio.
    image.setDevicePixelRatio(ratio);
    return image;
}

} // namespace

QSize screenPixelSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {800, 600};
    // For example a 1280x720 logical screen at ratio 1.5 gives 1920x1080.
    return (QSizeF(screen->geometry().size()) * screen->devicePixelRatio()).toSize();
}

QSize devicePixelSize(const QWidget& widget) {
    return (QSizeF(widget.size()) * widget.devicePixelRatioF()).toSize();
}

void paintDeviceFrame(QPainter& painter, const QWidget& widget, const Bitmap& frame, int x, int y) {
    const qreal ratio = widget.devicePixelRatioF();
    const QRegion borders = QRegion(QRect(QPoint(0, 0), devicePixelSize(widget)))
                                .subtracted(QRegion(x, y, frame.width(), frame.height()));
    painter.save();
    painter.scale(1 / ratio, 1 / ratio); // the borders in device pixels, so that they meet the frame exactly
    for (const QRect& border : borders) painter.fillRect(border, Qt::black);
    painter.restore();
    painter.drawImage(QPointF(x / ratio, y / ratio), deviceImage(frame, ratio));
}

void paintDeviceCanvas(QPainter& painter, const QWidget& widget, const Bitmap& canvas) {
    painter.drawImage(QPointF(0, 0), deviceImage(canvas, widget.devicePixelRatioF()));
}

} // namespace lv::ui
