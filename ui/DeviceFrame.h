#pragma once

// Full-screen frames are made in device pixels, so that a scaled desktop (QT_SCALE_FACTOR, HiDPI
// screens) shows them sharp instead of enlarged; the widgets themselves still lay out in logical pixels.

#include "platform/core/Bitmap.h"

#include <QSize>

class QPainter;
class QWidget;

namespace lv::ui {

// The primary screen's size in device pixels (800x600 when there is no screen).
QSize screenPixelSize();
// A widget's size in device pixels.
QSize devicePixelSize(const QWidget& widget);
// Draws a frame of device pixels with its top-left corner at device pixel (x, y), one frame pixel to
// one device pixel, and paints the rest of the widget black.
void paintDeviceFrame(QPainter& painter, const QWidget& widget, const Bitmap& frame, int x, int y);
// Draws a canvas of device pixels at the widget's top-left corner (a fade step covers the screen).
void paintDeviceCanvas(QPainter& painter, const QWidget& widget, const Bitmap& canvas);

} // namespace lv::ui
