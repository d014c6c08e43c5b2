#pragma once

// The studio dialogs' background: horizontal one-pixel lines in a four-row cycle of the form colour
// and three lighter shades (BackgroundRowColour).

class QPainter;
class QWidget;

namespace lv {

void PaintStripedBackground(QPainter& painter, const QWidget& widget);

} // namespace lv
